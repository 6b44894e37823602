// What the screen benchmarks share: the statement rows they are timed on, a prompt that only
// prints, and the median of a run's figures.
#pragma once

#include "db/connection.h"
#include "db/query.h"
#include "ledger/statements.h"
#include "session/prompt.h"

#include <QDate>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

// `rowsPerStudent` TAHAKKUK rows for each of the cards 1..students, a debit, a payment and an
// interest row in turn, eleven days apart, numbered from 1 in that order.
inline void seedStatementRows(db::Connection &c, int students, int rowsPerStudent)
{
    db::Query line(c, QStringLiteral("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTARIHI, ISLEMTUR, ODEMETURU, ODEMEAD, "
                                     "AY, TUTAR, BORC, ODENEN, FAIZ, PARABIRIMI, KULLANICI) VALUES (:S, :K, :D, :T, '1', "
                                     "'Aidat', 'Ocak', :A, :B, :O, :F, 'TL', 'Ayşe Hanım')"));
    int n = 0;
    for (int s = 1; s <= students; ++s)
        for (int r = 0; r < rowsPerStudent; ++r) {
            const int kind = r % 3;
            line.bind(QStringLiteral("S"), ++n)
                .bind(QStringLiteral("K"), s)
                .bind(QStringLiteral("D"), QDate(2023, 9, 1).addDays(r * 11))
                .bind(QStringLiteral("T"), kind == 0 ? ledger::DebitKind : kind == 1 ? ledger::PaymentKind : ledger::InterestKind)
                .bind(QStringLiteral("A"), 100.0 + r)
                .bind(QStringLiteral("B"), kind == 0 ? 1500.0 : 0.0)
                .bind(QStringLiteral("O"), kind == 1 ? 1200.0 : 0.0)
                .bind(QStringLiteral("F"), kind == 2 ? 45.0 : 0.0)
                .exec();
        }
}

// Messages go to standard error, questions are answered yes.
class PrintingPrompt : public session::Prompt {
public:
    void information(const QString &t) override { std::fprintf(stderr, "%s\n", qPrintable(t)); }
    void warning(const QString &t) override { information(t); }
    void error(const QString &t) override { information(t); }
    void message(const QString &t) override { information(t); }
    bool confirm(const QString &) override { return true; }
    bool textInput(const QString &, const QString &, QString &) override { return false; }
};

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace bench
