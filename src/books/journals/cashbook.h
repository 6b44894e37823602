// "Gelir Gider Kasa Defteri" (Tfrmhesapdefteri): the cash book's filters and its figures — the
// fee income, the general expenses and the general income by type with their totals, the late
// interest and the balance — as the screen and the report catalogue read them.
#pragma once

#include "ledger/rows.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Connection;
}

namespace books::journals {

struct CashBookFilters {
    QDate from, to;       // "İşlem Tarihi": a range only when both are dates
    QString className;    // "Kat Sınıf": the students' KART.GRUBU, for the fee figures alone
    QString paymentKind;  // "Ödeme Tipi": DEKONTNO of student payments, ODEMETIPI of general rows
};

// "Ödeme Tipi": the empty item (no filter) first, then the kinds.
QStringList cashBookPaymentKinds();

struct CashBook {
    ledger::Rows fees;      // "AİDAT GELİRLERİ": ODEMETURU, ODEMEAD, ODENEN
    ledger::Rows expenses;  // "GENEL GİDERLER": TURAD, ACIKLAMA, TUTAR
    ledger::Rows income;    // "GENEL GELİRLERİ": TURAD, ACIKLAMA, TUTAR
    // Null when nothing was summed: the book prints them empty.
    QVariant feeTotal, interestTotal, incomeTotal, expenseTotal;
    // "Toplam Kalan Tutar": fees + interest - expenses + income, a missing sum as 0.
    double remaining() const;
};

// The late interest is taken over the same dates and payment kind as the fee income: a daily
// cash book holds the day's interest, not every interest payment ever made.
CashBook readCashBook(db::Connection &conn, const CashBookFilters &filters);

}  // namespace books::journals
