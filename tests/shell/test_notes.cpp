// A stored note is read the same way by the note editors and by the report engine: HTML when it
// starts with '<', Markdown otherwise.
#include "db/notes.h"
#include "reports/textfit.h"
#include "shell/recordbinder.h"

#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

TEST(Notes, EditorsAndReportsReadANoteAlike)
{
    const struct {
        const char *stored;
        bool html;
        const char *plain;
    } cases[] = {
        {"<p><b>Kabul</b> edildi</p>", true, "Kabul edildi"},
        {"  \n<p>Öğretmen görüşmesi</p>", true, "Öğretmen görüşmesi"},  // white space before the tag
        {"**Kabul** edildi", false, "Kabul edildi"},
        {"3 < 5 ve *önemli*", false, "3 < 5 ve önemli"},  // a '<' inside Markdown is text
        {"- İlk\n- İkinci", false, "İlk\nİkinci"},
        {"&lt;b&gt; yazıldı", false, "<b> yazıldı"},
        {"", false, ""},
    };
    for (const auto &c : cases) {
        const QString stored = QString::fromUtf8(c.stored);
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(db::isHtmlNote(stored), c.html);
        QTextEdit editor;
        shell::RecordBinder::showNote(&editor, stored);
        EXPECT_EQ(editor.toPlainText().trimmed(), QString::fromUtf8(c.plain));
        EXPECT_EQ(reports::textfit::richPlainText(stored), QString::fromUtf8(c.plain));
        // Bold survives either way: the rule chose the right reader.
        if (stored.contains(QLatin1String("Kabul")))
            EXPECT_TRUE(editor.document()->toHtml().contains(QLatin1String("font-weight:700")));
    }
}

}  // namespace
