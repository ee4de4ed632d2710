#pragma once
#include <string>

namespace tessarin {

// The program's options: one value, read by the logic, shown by menus, tool buttons and the
// property dialog alike (twins read the same field). Start values are those of a fresh install.
struct Options {
    // Clipboard monitor
    bool monitoring = true;            // menuyouxiao / tuopanjiansi / speedjianqie
    bool duplicateRule = true;         // bujilucongfu
    bool autoSave = false;             // menuquang
    bool capturePictures = true;       // jiansitupiangesi
    bool savePictureFiles = false;     // menu_tupianbaocun
    bool clearAfterPictureSave = true; // qinkongjianqieban
    int soundMode = 3;                 // 1 无声, 2 老式经典声, 3 Windows 鸣钟
    bool privacyMode = false;          // baomimosi
    int maxTextLength = 80000;

    // Activation
    bool folderMode = false;           // dakai / speeddkwenjian
    bool addressMode = false;          // menuinter / speedwldizi
    bool formattedPaste = true;        // ziciwordhtm
    bool passwordMode = false;         // qqsurumosi
    bool clickHint = true;             // danjihoucuxiantisi
    bool clickShowsInEditBox = false;  // subiaodanjibianjikuangxiansi
    bool hoverFrame = true;            // zisexvkuang
    bool stayOnTop = false;            // menutop
    bool pasteAfterDoubleClick = false;  // zidongniantie
    bool alwaysNotepad = false;        // 始终用记事本打开

    // Continuous paste and copy
    bool continuousPaste = false;      // lianxvniantie
    bool continuousCopy = false;       // lianxvfuzi
    int hotkeyIndex = 8;               // F1..F12 -> 0..11
    bool altPrefix = false;
    bool blockHotkeyForOthers = false; // pinbirejian
    bool cyclePaste = false;           // xunhuanniantie (not persisted)
    bool cycleSound = false;           // xunhuanfasen (not persisted)
    bool oneKeyRun = true;             // kaiqiyijianlianxvniantie
    int oneKeyInterval = 300;
    int pasteStep = 1;
    bool autoTab = false;              // zidongtiaodao
    bool copySelectAll = true;
    int tabKey = 0;                    // 0 Tab, 1 right arrow, 2 Enter
    bool wrapAtRightEdge = false;
    int rightColumns = 1;
    int lineStartAction = 0;

    // Other switches kept by the settings file; their features read them where they exist.
    std::u16string trayIconFile;
    std::u16string windowTitle = u" Tessarin16.95（珍贵礼物）";
    bool trayIconShown = true;
    int listFontSize = 14;
    std::u16string listFontName = u"宋体";
    int listFontColour = -16777208;    // the system window-text colour
    bool quickMenu = true;             // diaoyongkuaisu (Alt+C)
    int skinNumber = 2;
    bool fixedShortcuts = false;       // kaiqigudinkuaijie (Alt+1..9)
    bool loadExitRecordAtStart = true; // qidongjiazaisangcibaocun
    bool rememberWindowSize = false;   // jiyicuangtidaxiao
    int savedWidth = 0;
    int savedHeight = 0;
    bool exitRecordAsDatabase = false; // menu_tuicubaocunweisujuku
    std::u16string editFontName = u"宋体";
    int editFontSize = 12;
    int editFontColour = -16777208;
    int buttonColourScheme = 3;
    bool monitorAtStart = true;        // qidongdakaijianqieban
    int fillModeWindowKind = 2;
    bool fillModeDoubleClickPaste = true;  // suangjizidongniantie
    bool fillModePasteMovesDown = false;   // suangjiniantietiaogebinxiayi
    int fillModeKeyAfterPaste = 2;
    bool trayMenuColumns = true;       // tuopancaidanduoliexiansi
    bool encryptCurrentOnly = false;   // jinjiajiemiyitiao
    bool backupFixedEntries = true;    // zidongbeifengudin
    bool fillModeEdgeHide = true;      // leisiqqyincang
    bool formFillMode = false;         // menutianbiao: the panel is shown again at the next start
    bool viewerReadAloud = false;      // NowRead
    bool viewerTranslate = false;      // gugefanyiengtochs
    bool smallWindowAtStart = true;    // qidongcuangkouweixiao
    bool autoLoginMenu = true;         // kaiqizidongdenlucaidan (Alt+/)
    bool rememberFillModeSize = false; // jiyitianbiaomosicuangkoudaxiao
    int fillModeListHeight = 0;
    int fillModeHeight = 0;
    int fillModeWidth = 0;
    bool skinFileChosen = false;       // xuanzejinpinpifu
    std::u16string skinFileName = u"精品皮肤名称";
    std::u16string templateTreeFontName = u"宋体";
    int templateTreeFontSize = 10;
    std::u16string templateBoxFontName = u"宋体";
    int templateBoxFontSize = 12;
    bool templateHotkey = true;        // kaiqifenleimobankuaijiejian (Alt+D)
    bool selectionTranslate = false;   // weiruanhuacifanyimenu
    bool translatorAutoRead = false;
    bool translatorAutoTranslate = false;
    // Selection capture switches that the keyboard dispatcher consults.
    bool screenWordCapture = false;    // kaiqipinmuqvci
    bool screenWordToggleKey = false;  // yinxvqiehuanpinmuqvci
    bool selectionReading = false;     // huacilangdufanyi
    bool selectionCopy = false;        // huacifuzi (not persisted)
    bool selectionMiddleButton = true; // fanyizongjianmosi (not persisted)

    // Beyond the 68 lines of "set" (kept in "扩展设置.ini"): bounds on the clipboard packages
    // kept with the entries.
    int packageCopyLimitMb = 16;       // all formats of one copy together
    int packageBudgetMb = 256;         // all packages of the session together
    // Beyond the 68 lines of "set": encryption writes the authenticated format (AES-256-GCM, key by
    // scrypt, salt and nonce stored with each entry) instead of the exchangeable Triple DES one.
    bool strongEncryption = false;
    // "按行导入（否则按列导入）": spreadsheet cells row by row, else column by column (not persisted).
    bool importByRows = true;

    // Pictures, the privacy guard and the desktop tweaks.
    // Beyond the 68 lines of "set": captured pictures are saved as lossless PNG instead of JPEG.
    bool savePicturesAsPng = false;
    bool suspiciousAlarm = false;      // faxiankeyi (not persisted)
    // Mirrors of the shell's settings, read from the registry at start (not persisted).
    bool showExtensions = false;       // xisikuozanmin / xisikuozanmin2
    bool showHiddenFiles = false;      // xiansiyincang / xiansiyincang2

    // Window behaviour (not persisted): the main window's edge hiding outside form-fill mode and
    // the floating toolbar.
    bool mainEdgeHide = false;         // zucuangtitiebianyincang
    bool floatingToolbar = false;      // kaiqigongjulan
    // The translator's services (beyond the 68 lines of "set", kept in "扩展设置.ini"): every
    // address is the user's to set; empty means not configured, and the offline dictionary answers.
    int translatorEngine = 0;                 // 0: Microsoft Translator V2, 1: LibreTranslate, 2: the dictionary only
    std::u16string translatorV2Endpoint;      // "http://host[:port]" of the V2 "Translate" service
    std::u16string lookupEndpoint;            // of the quick lookup (F7)
    std::u16string translationWebPage;        // the translation web page opened in the browser
    std::u16string libreTranslateEndpoint;    // of a LibreTranslate-compatible service
    std::u16string libreTranslateApiKey;      // its api_key, protected for the Windows user (core/protected_value.h)
    std::u16string translatorDefaultAppId;    // the V2 AppID when "Bing_AppID.ini" has none
    int translatorTimeoutSeconds = 5;
    // Skins and colours. Beyond the 68 lines of "set": while the system is set to dark apps, the
    // dark scheme stands in for the chosen skin.
    bool skinFollowsSystem = false;

    int hotkeyVk() const { return 0x70 + hotkeyIndex; }

    bool operator==(const Options&) const = default;
};

}  // namespace tessarin
