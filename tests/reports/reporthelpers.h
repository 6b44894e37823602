// Small helpers for report tests: a document from template text and rows, and what landed where.
#pragma once

#include "reports/document.h"
#include "reports/report.h"
#include "reports/templateparser.h"

#include "support/testdb.h"

#include <gtest/gtest.h>
#include <memory>

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the global namespace,
// where Qt's string types live. A list of a and b prints as { "a" "b" }.
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{';
    for (const QString &s : list)
        *os << " \"" << s.toStdString() << '"';
    *os << " }";
}

namespace report_test {

inline reports::Report reportFrom(const QString &xml, const QMap<QString, reports::Dataset> &data = {})
{
    QString error;
    auto t = reports::parseTemplate(xml.toUtf8(), &error);
    // ASSERT cannot be used in a function that returns a value, so a failed parse is recorded here
    // and an empty template carries on.
    EXPECT_TRUE(t.has_value()) << error.toStdString();
    reports::Report r(t ? *t : reports::ReportTemplate{});
    for (auto it = data.cbegin(); it != data.cend(); ++it)
        r.setDataset(it.key(), it.value());
    // A fixed time keeps printed dates the same on each run.
    r.setPrintTime(QDateTime(QDate(2026, 9, 1), QTime(8, 30)));
    return r;
}

inline std::unique_ptr<reports::Document> documentFrom(const QString &xml,
                                                       const QMap<QString, reports::Dataset> &data = {})
{
    return std::make_unique<reports::Document>(reportFrom(xml, data));
}

// Every text printed on the band, in template order.
inline QStringList texts(reports::Document &doc, const reports::PlacedBand &band)
{
    QStringList out;
    for (const reports::PageItem &item : band.items)
        if (item.object->kind == reports::ReportObject::Kind::Text)
            out << doc.itemText(item);
    return out;
}

// The pointers lead into page.bands, so they are valid only while that page is alive and
// unchanged.
inline QList<const reports::PlacedBand *> bandsOf(const reports::Page &page, reports::BandKind kind)
{
    QList<const reports::PlacedBand *> out;
    for (const reports::PlacedBand &b : page.bands)
        if (b.kind == kind)
            out << &b;
    return out;
}

// Rows "1".."n" with a name and an amount: columns NO, AD, TUTAR.
inline reports::Dataset numberedRows(int n)
{
    QList<QVariantList> rows;
    // Row 3, for example, has the amount 31.5; n = 0 gives columns without rows.
    for (int i = 1; i <= n; ++i)
        rows << QVariantList{i, QStringLiteral("Öğrenci %1").arg(i), i * 10.5};
    return reports::Dataset({QStringLiteral("NO"), QStringLiteral("AD"), QStringLiteral("TUTAR")}, rows);
}

}  // namespace report_test
