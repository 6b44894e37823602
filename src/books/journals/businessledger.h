// "İşletme Defteri Hazırla" (Tfrmisletmedefteri) and "Bilanço Hesap Sorgula" (Tfrmbilancohesap):
// a period's expenses against its income — the four lists and the four totals with the balance —
// as the ledger, the detailed ledger and the two balance books print them.
#pragma once

#include "reports/dataset.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

namespace books::journals {

// Where the totals differ: the ledger takes general income by ODEMETARIHI and the interest from
// the payments; the balance book takes general income by ISLEMTAR and the interest from the
// accrual's lines, so it counts only the interest the last run has seen.
enum class LedgerTotals { Ledger, BalanceBook };

// Which lists a book prints: the two columns (expenses, payments) or the detailed ledger's
// sections (paid lines, general income, expenses). Only those are read.
enum class LedgerLists { TwoColumns, Sections };

struct LedgerBook {
    reports::Dataset expenses;       // general expenses by ISLEMTAR: "GİDERLER", "GENEL GİDERLERİN LİSTESİ"
    reports::Dataset generalIncome;  // general income by ISLEMTAR: "GENEL GELİRLERİN LİSTESİ"
    reports::Dataset payments;       // student payments by ODEMETARIHI, interest included: "GELİRLER"
    reports::Dataset paidLines;      // the accrual's paid lines: "AİDAT GELİRLERİN LİSTESİ"
    // Null when nothing was summed: printed empty.
    QVariant fees, interest, income, expenseTotal;  // "Toplam Aidat", "Toplam Gecikme Faizi", ...
    // "Kalan": fees + income + interest - expenses, a missing sum as 0.
    double remaining() const;
};

// The screens open on this period's first day; the last is today.
QDate ledgerPeriodStart();  // 01.01.2010

// Why the period cannot be printed (an empty or invalid end), or empty when it can.
QString periodRefusal(const QDate &from, const QDate &to);

// The period's figures, both ends included. The dates must be valid (see periodRefusal).
LedgerBook readLedgerBook(db::Connection &conn, const QDate &from, const QDate &to, LedgerTotals totals, LedgerLists lists);

// The period line under the title, as the date editors show it: "01.01.2010 - 21.12.2026".
QString periodText(const QDate &from, const QDate &to);

}  // namespace books::journals
