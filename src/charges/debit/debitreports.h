// What "Borç Listesi" and the promissory notes of "Senet Raporu" print: their rows, read on the
// shared connection, and the texts of a note.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace db {
class Connection;
}

namespace charges::debit {

// The school's row as the report headers print it (UNVANI, ADRESI, DOGYER, ADI_SOYADI, LOGO).
QVariantMap schoolRow(db::Connection &conn, const QString &schoolCode);

// The rows of both reports are the ledger's debtListRows() and promissoryNoteRows().

// An amount under "Türk Lirası" and "Kuruş": lira with grouping ("1.500"), kuruş in two digits.
struct AmountParts {
    QString lira;
    QString kurus;
};
AmountParts splitAmount(double amount);

// The legal text of a note, from its pieces in order.
QString promissoryNoteText(const QDate &date, const QString &schoolAddress, double amount, const QString &courtPlace);

// One printed note.
struct PromissoryNote {
    QString paymentType;   // "Ödeme Türü"
    AmountParts amount;    // "Türk Lirası", "Kuruş"
    QString legalText;
    QString issueDate;     // after "Düzenleme Tarihi : "
    QString debtorName;    // "İsim"
    QString debtorAddress; // "Adres"
    QString debtorIdNo;    // "TC No"
    QString dueDate;       // ISLEMTAR
    QString amountText;    // TUTAR
};
PromissoryNote promissoryNote(const QVariantMap &row, const QVariantMap &school, const QDate &printDate);

// Dates on the notes and lists.
QString formatDate(const QDate &date);

}  // namespace charges::debit
