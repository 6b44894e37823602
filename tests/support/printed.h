// What a built catalogue report prints, read back as its text export: the lines with their runs
// of blanks made single, for tests that look for a line's wording.
#pragma once

#include "reports/catalogue.h"
#include "reports/document.h"
#include "reports/export.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testing_support {

inline QStringList printedLines(const reports::BuildResult &built)
{
    EXPECT_EQ(built.status, reports::BuildResult::Status::Ready) << built.message.toStdString();
    if (built.status != reports::BuildResult::Status::Ready)
        return {};
    reports::Document doc(*built.report);
    EXPECT_EQ(doc.status(), reports::Document::Status::Ready) << doc.errorString().toStdString();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.txt"));
    const reports::ExportResult r = reports::exportDocument(doc, file);
    EXPECT_EQ(r.status, reports::ExportResult::Status::Written) << r.error.toStdString();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (QString line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        line = line.simplified().remove(QChar(0x0c));
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

// How often `text` stands in the lines, and whether it stands in any.
inline int countIn(const QStringList &lines, const QString &text)
{
    int n = 0;
    for (const QString &l : lines)
        n += int(l.count(text));
    return n;
}
inline bool anyLineHas(const QStringList &lines, const QString &text) { return countIn(lines, text) > 0; }

}  // namespace testing_support
