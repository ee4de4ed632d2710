#pragma once
// Pictures copied to the clipboard: kept in the ten slots of the picture window and, when asked,
// saved as numbered files in "图片保存".
#include <filesystem>
#include <string_view>

#include "core/app_paths.h"
#include "core/clipboard_monitor.h"
#include "core/options.h"
#include "core/sound_cues.h"
#include "listtools/picture_actions.h"
#include "listtools/picture_numbers.h"
#include "listtools/picture_slots.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/pictures.h"
#include "platform/shell.h"

namespace tessarin {

inline constexpr std::u16string_view kPictureWindowTitle = u"查看剪切板中的图片数据";
inline constexpr std::u16string_view kPictureSaveFailed = u"保存时遇到未知错误！";
inline constexpr std::u16string_view kTooManyPictures = u"无法保存！文件数大于65000";
inline constexpr std::u16string_view kClearAfterSaveHint =
    u"如果你正在连续复制保存网页图片，建议选择打钩设为有效，否则网页关闭后会多保存出一个文件，并且剪切板有可能会失去响应！";
// "另存为": the slot in its own form (a bitmap), as JPEG, or as lossless PNG.
inline constexpr std::u16string_view kSaveSlotFilter = u"bmp|*.bmp|jpg|*.jpg|png|*.png";

struct PictureCaptureContext {
    Clipboard& clipboard;
    Pictures& pictures;
    PictureWindow& window;
    ClipboardMonitor& monitor;
    SoundCues& cues;
    Dialogs& dialogs;
    Shell& shell;
    Options& options;
    const AppPaths& paths;
};

class PictureCapture {
public:
    explicit PictureCapture(PictureCaptureContext context);

    // The picture folder, "图片保存" in AppFolder.
    std::filesystem::path folder() const { return c_.paths.file(u"图片保存"); }
    const PictureSlots& slots() const { return slots_; }

    // The picture store exists: pictures are taken from now on.
    void enable() { blocked_ = false; }

    // --- the monitor's hand-off ("剪切板image图片组暂存子过程", "图片保存子过程") ---
    // Inside the notification handler, for a copy without text: a picture goes into a slot and,
    // with "剪切板中的图片保存为一个单独文件", into a numbered file. Throws when the clipboard cannot
    // be read.
    void copiedWithoutText();
    // The watchdog's picture check: with every picture saved and the clipboard emptied after each
    // save, a picture on the clipboard was missed.
    bool pictureMissed();
    // The missed picture is put back as it is, so that its notification brings it in. When there
    // is none that can be read, the check rests until a picture is stored or an option switched.
    void repostPicture();
    // The watchdog put a missed text back: the picture check is armed again.
    void textReposted() { guardArmed_ = true; }

    // --- commands ---
    void showWindow() { c_.window.show(); }  // "查看图片数据"
    void openFolder();                       // "打开图片保存文件夹"
    void setCapturePictures(bool on);        // "监视剪切板中的图片格式"
    void setSaveFiles(bool on);              // "剪切板中的图片保存为一个单独文件"
    void setClearAfterSave(bool on);         // "图片保存后清空剪切板"
    void setSaveAsPng(bool on);              // lossless PNG instead of JPEG

    // --- the picture window ---
    // The mouse went down on a slot: a slot with a picture puts it on the clipboard (the drag
    // starts at once); the capture does not take it back.
    void press(int slot);
    // A slot dragged onto another: the two change places.
    void drop(int from, int to);
    // The slot menu opens on this slot; its items act on it.
    void menuOpening(int slot) { menuSlot_ = slot; }
    int menuSlot() const { return menuSlot_; }
    SlotMenuState menuState() const { return slots_.menuState(menuSlot_); }
    void removeMenuSlot();   // "单个删除"
    void lockMenuSlot();     // "锁定"
    void unlockMenuSlot();   // "解锁"
    void saveMenuSlotAs();   // "另存为"
    void lockAll();          // "全部锁定"
    void unlockAll();        // "全部解锁"
    void removeAll();        // "全部删除"
    void removeUnlocked();   // "删除所有未锁定的图片"
    // The window's items (pictureWindowItems()): what one does, and whether it can now (the slot
    // menu's items follow the slot it opened on; the others always can).
    void run(PictureAction action);
    bool enabled(PictureAction action) const;

private:
    void pictureCopied();
    std::optional<Picture> readClipboard();
    bool putOnClipboard(const Picture& picture);
    void saveFile(const Picture& picture);
    void changed() { c_.window.slotsChanged(); }

    PictureCaptureContext c_;
    PictureSlots slots_;
    PictureNumbers numbers_;
    int menuSlot_ = -1;
    // Until the picture window exists no picture is taken. A picture the program puts on the
    // clipboard itself disarms the capture and the watchdog's check; the next copy without text
    // re-arms the capture.
    bool blocked_ = true;
    bool armed_ = true;
    bool guardArmed_ = true;
};

}  // namespace tessarin
