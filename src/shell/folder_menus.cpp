/*
 * Builds the menu trees of the two folders and checks the paths the menus hand back. Walk reads a
 * folder and recurses into its sub-folders, keeping the chain of folders above the current one to
 * stop loops and limit depth. The file actions (open, edit, start a shortcut) each first confirm
 * through insideFolder that the path stays inside its root, and tell the user when it does not.
 */
#include "shell/folder_menus.h"

#include <algorithm>
#include <system_error>

#include "base/files.h"
#include "base/text.h"
#include "core/activation.h"

namespace tessarin {

namespace fs = std::filesystem;

namespace {

// The order the file system lists names in (NTFS: by upper-cased UTF-16 units), the same on every
// system the program runs on.
std::u16string orderKey(std::u16string_view name) {
    // Only ASCII letters are upper-cased. Example: "b.txt" and "A.txt" sort as "A.TXT" before
    // "B.TXT".
    std::u16string key(name);
    for (char16_t& c : key)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return key;
}

bool separatorOrColon(char16_t c) { return c == u'\\' || c == u'/' || c == u':'; }

struct Walk {
    FolderMenuRules rules;
    std::vector<fs::path> way;  // the folders from the root down to the one being read

    // A folder the file system cannot compare with one on the way does not count as a loop.
    bool loopsBack(const fs::path& folder) const {
        std::error_code ec;
        for (const fs::path& p : way)
            if (fs::equivalent(p, folder, ec)) return true;
        return false;
    }

    std::vector<FolderMenuNode> read(const fs::path& folder) {
        struct Found {
            std::u16string key;
            FolderMenuNode node;
        };
        std::vector<Found> folders, files;
        std::error_code ec;
        // A read error ends the listing; what was found until then is kept.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& path = it->path();
            const std::u16string name = path.filename().u16string();
            if (std::any_of(name.begin(), name.end(), separatorOrColon)) continue;
            std::error_code typeError;
            // An entry whose type cannot be read is handled as a file and kept only when its
            // extension matches.
            if (it->is_directory(typeError)) {
                folders.push_back({orderKey(name), {menuCaption(name), path, true, {}}});
            } else if (asciiLower(path.extension().u16string()) == rules.extension) {
                const std::u16string shown = rules.captionWithExtension ? name : path.stem().u16string();
                files.push_back({orderKey(name), {menuCaption(shown), path, false, {}}});
            }
        }
        const auto byKey = [](const Found& a, const Found& b) { return a.key < b.key; };
        std::sort(folders.begin(), folders.end(), byKey);
        std::sort(files.begin(), files.end(), byKey);

        std::vector<FolderMenuNode> nodes;
        nodes.reserve(folders.size() + files.size());
        // The current folder joins the way only while its sub-folders are read, and is removed
        // before returning, so loopsBack sees just the chain above each sub-folder.
        way.push_back(folder);
        // Each sub-folder is inserted at the top of the menu: the last one found ends up first.
        for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
            FolderMenuNode& sub = it->node;
            // A sub-folder beyond the depth limit, or one that leads back, still appears, but with
            // no children.
            if (way.size() <= static_cast<std::size_t>(FolderMenus::MaxDepth) && !loopsBack(sub.path))
                sub.children = read(sub.path);
            nodes.push_back(std::move(sub));
        }
        way.pop_back();
        for (Found& f : files) nodes.push_back(std::move(f.node));
        return nodes;
    }
};

}  // namespace

bool insideFolder(const fs::path& root, const fs::path& file) {
    const std::u16string relative = file.lexically_relative(root).u16string();
    // An empty result means the file cannot be put relative to root.
    if (relative.empty()) return false;
    std::size_t start = 0;
    // Splits at both separators. An empty step, as from a trailing separator, is refused. Example:
    // "a/b.txt" passes, while "a\..\..\x" fails at its ".." steps even when Linux reads it as one
    // name.
    while (start <= relative.size()) {
        std::size_t end = relative.find_first_of(u"\\/", start);
        if (end == std::u16string::npos) end = relative.size();
        const std::u16string_view step(relative.data() + start, end - start);
        if (step.empty() || step == u"." || step == u".." || step.find(u':') != std::u16string_view::npos) return false;
        start = end + 1;
    }
    return true;
}

std::u16string menuCaption(std::u16string_view name) {
    if (name.size() <= FolderMenus::MaxCaption) return std::u16string(name);
    // Example: a 100-unit name keeps 79 units plus "…"; when unit 79 would be a high surrogate, 78
    // are kept.
    std::size_t keep = FolderMenus::MaxCaption - 1;
    // Never cut between the halves of a character outside the basic plane.
    if (name[keep - 1] >= 0xD800 && name[keep - 1] <= 0xDBFF) --keep;
    return std::u16string(name.substr(0, keep)) + u"…";
}

std::vector<FolderMenuNode> buildFolderMenu(const fs::path& root, FolderMenuRules rules) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return {};
    return Walk{rules, {}}.read(root);
}

void FolderMenus::build() {
    // Data box captions keep the ".txt"; shortcut captions drop ".lnk".
    dataBox_ = buildFolderMenu(dataBoxRoot(), {u".txt", true});
    shortcuts_ = buildFolderMenu(shortcutRoot(), {u".lnk", false});
}

bool FolderMenus::allowed(const fs::path& root, const fs::path& file) {
    if (insideFolder(root, file)) return true;
    // The message ends with the refused path.
    c_.dialogs.message(std::u16string(kOutsideMenuFolder) + pathToU16(file));
    return false;
}

void FolderMenus::open(const fs::path& file) {
    if (!allowed(dataBoxRoot(), file)) return;
    // The activation mode is set to None before the file becomes the list.
    setActivationMode(c_.options, c_.view, ActivationMode::None);
    c_.files.openAsHistory(file);
}

void FolderMenus::edit(const fs::path& file) {
    if (allowed(dataBoxRoot(), file)) c_.files.handOff(file);
}

void FolderMenus::startShortcut(const fs::path& link) {
    if (!allowed(shortcutRoot(), link)) return;
    std::error_code ec;
    if (!fs::exists(link, ec)) {
        c_.dialogs.message(u"文件不存在  " + pathToU16(link));
        return;
    }
    // A shortcut that cannot be resolved starts nothing and shows no message.
    if (const auto target = c_.shell.resolveShortcut(pathToU16(link))) c_.shell.start(*target);
}

}  // namespace tessarin
