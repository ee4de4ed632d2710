// Writes the template database the program ships with: the table of the category templates and a
// small example tree that shows how headings, sub-headings and texts are laid out.
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "base/sqlite.h"
#include "templates/template_schema.h"

namespace {

struct Example {
    std::int64_t id, pid;
    const char* caption;
    const char* text;
};

// Headings carry no text of their own; their children are the templates.
constexpr Example Examples[] = {
    {1, 0, "常用语", ""},
    {2, 1, "问候", "您好！很高兴收到您的来信。"},
    {3, 1, "致谢", "非常感谢您的帮助，祝一切顺利！"},
    {4, 1, "稍后回复", "来信已收到，我会在今天下班前给您答复。"},
    {5, 0, "邮件", ""},
    {6, 5, "会议通知", "各位同事：\r\n\r\n定于本周五下午三点在三楼会议室召开例会，请准时参加。\r\n\r\n谢谢！"},
    {7, 5, "请假申请", "领导：\r\n\r\n因家中有事，我想于____日请假一天，工作已安排妥当。\r\n\r\n请批准。"},
    {8, 0, "联系方式", ""},
    {9, 8, "地址（示例）", "某省某市某区某路 1 号"},
    {10, 8, "电子邮箱（示例）", "name@example.com"},
    {11, 0, "代码片段", ""},
    {12, 11, "SQL 查询", "SELECT Caption, mytext FROM Dir WHERE PID = 0 ORDER BY ID;"},
    {13, 11, "C++ 主函数", "#include <cstdio>\r\n\r\nint main() {\r\n    std::puts(\"hello\");\r\n}"},
    {14, 0, "使用说明", "选中一个节点，名称框和数据框显示它的名称和数据。\r\n"
                        "双击没有下级节点的节点，它的数据就复制到剪切板。\r\n"
                        "拖动节点可以把它移到另一个节点下面。"},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_template_db OUTPUT.db\n");
        return 2;
    }
    try {
        const std::filesystem::path out(argv[1]);  // built and run on the host: paths are UTF-8
        std::filesystem::create_directories(out.parent_path());
        std::filesystem::remove(out);
        tessarin::sqlite::Database db(out, tessarin::sqlite::OpenMode::Create);
        db.exec(tessarin::kTemplateSchema);
        {
            tessarin::sqlite::Transaction transaction(db);
            auto insert = db.prepare("INSERT INTO Dir (ID, PID, Caption, mytext) VALUES (?1, ?2, ?3, ?4)");
            for (const Example& e : Examples) {
                insert.bind(1, e.id).bind(2, e.pid).bindText(3, e.caption).bindText(4, e.text);
                insert.run();
                insert.reset();
            }
            transaction.commit();
        }
        db.close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_template_db: %s\n", e.what());
        return 1;
    }
    return 0;
}
