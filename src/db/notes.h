// How a note is kept in a text column: HTML when it starts with '<' (older and imported notes),
// Markdown otherwise (what the note editors write). Header-only, so the screens and the report
// engine, which share no Gui library of ours, read a note the same way.
#pragma once

#include <QString>

namespace db {

inline bool isHtmlNote(const QString &note) { return note.trimmed().startsWith(QLatin1Char('<')); }

// Fills a rich-text target (QTextDocument, QTextEdit) with a stored note.
template <typename RichText>
void setNote(RichText &target, const QString &note)
{
    if (isHtmlNote(note))
        target.setHtml(note);
    else
        target.setMarkdown(note);
}

}  // namespace db
