#pragma once
// Numbered picture files "1.jpg", "2.jpg", ... in the picture folder: each new picture takes the
// smallest number that no file of the folder has.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace tessarin {

class PictureNumbers {
public:
    static constexpr int Limit = 65000;

    explicit PictureNumbers(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Writes the bytes as the smallest free number followed by `extension` (".jpg" or ".png"),
    // creating the folder when it is missing. A number counts as taken while "n.jpg" or "n.png"
    // exists. Returns the number, or nothing when 1 to 65000 are all taken. Throws FileError when
    // the file cannot be written.
    //
    // The folder is read once and again only when its modification time says that something was
    // added or removed since; in between, the numbers are taken in order, each checked by name,
    // so saving costs the same with ten thousand pictures as with none.
    std::optional<int> saveNew(std::string_view bytes, std::u16string_view extension);

    const std::filesystem::path& folder() const { return folder_; }

private:
    void scan();
    bool nameTaken(int number) const;

    std::filesystem::path folder_;
    std::vector<bool> taken_;  // by number, 1..Limit
    int cursor_ = 1;           // no free number below it
    std::optional<std::filesystem::file_time_type> scannedAt_;
};

}  // namespace tessarin
