// List databases, encryption of the list's entries and spreadsheet import.
#include "app/app.h"

namespace tessarin {

using enum CommandId;

// Each action forwards to a helper held by App. Each check item's state is read back through the
// const reference o, so the tick shows whatever the helper's switch left in options_.
void App::addStorageCommands() {
    FileCommands& f = fileCommands_;
    DatabaseCommands& d = database_;
    EncryptionCommands& e = encryption_;
    SpreadsheetImport& s = spreadsheetImport_;
    const Options& o = options_;

    // Opening and saving a database go through the same FileCommands and differ only in the filter
    // passed, DatabaseOpenFilter or DatabaseSaveFilter.
    commands_.add(daorusujuku, action(u"打开并导入 数据库 （支持word、htm 带格式文本）",
                                      [&f] { f.openWithDialog(FileCommands::DatabaseOpenFilter); }));
    commands_.add(baocunweisujuku, action(u"保存为 数据库 （支持word、htm 带格式文本）",
                                          [&f] { f.saveAs(FileCommands::DatabaseSaveFilter); }));
    // This switch goes to DatabaseCommands rather than FileCommands, while its state still lives
    // in options_.exitRecordAsDatabase.
    commands_.add(menu_tuicubaocunweisujuku, checkItem(u"退出记录保存为数据库格式（支持带字体格式文本，速度较慢）",
                                                       [&d] { d.switchExitRecordOption(); },
                                                       [&o] { return o.exitRecordAsDatabase; }));

    commands_.add(jiami, action(u"加密当前文件", [&e] { e.encrypt(); }));
    commands_.add(jiemi, action(u"解密当前文件", [&e] { e.decrypt(); }));
    commands_.add(congfujiami, action(u"重复上一次加密（F4）", [&e] { e.repeatEncrypt(); }));
    commands_.add(congfujiemi, action(u"重复上一次解密（F5）", [&e] { e.repeatDecrypt(); }));
    commands_.add(jinjiajiemiyitiao, checkItem(u"仅加解密当前一条文本", [&e] { e.switchCurrentOnly(); },
                                               [&o] { return o.encryptCurrentOnly; }));
    commands_.add(qiangjiamigeshi,
                  checkItem(u"加密时使用高强度格式（AES-256，能识别错误密码，其他版本可能无法解密）",
                            [&e] { e.switchStrongFormat(); }, [&o] { return o.strongEncryption; }));

    commands_.add(EXCEL1, action(u"导入 EXCEL 表格", [&s] { s.importWithDialog(); }));
    commands_.add(anhangdaoru, checkItem(u"按行导入（否则按列导入）", [&s] { s.switchByRows(); },
                                         [&o] { return o.importByRows; }));
}

}  // namespace tessarin
