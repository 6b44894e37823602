// "Fatura İşlemi" without widgets: the invoices of one book (purchase or sales) with their lines,
// the student and payment drop-downs that fill them, and the line arithmetic.
#pragma once

#include "ledger/rows.h"
#include "shell/recordlogic.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <memory>

namespace invoices {

// The two books the screen serves (OperationKind, stored in FATURA.TIPI).
QString purchaseBook();
QString salesBook();

// TUTARI of a line: price × quantity plus the VAT on it; 0 when the price or the quantity is 0 or
// empty. Not rounded, as the amount is kept.
double lineAmount(const QVariant &price, const QVariant &quantity, const QVariant &vatRate);

// What a typed cell of a line holds, or why it cannot be stored: a whole quantity, an amount, a
// VAT rate as a whole percent from 0 to 100. An empty text is no value.
struct CellValue {
    QVariant value;
    QString refusal;  // empty when the text can be stored
};
CellValue quantityCell(const QString &text);
CellValue vatCell(const QString &text);
// The rates the VAT cell offers.
QStringList vatChoices();

// The lines of one invoice (FATURADETAY, rows without an id of their own).
class InvoiceLinesLogic : public shell::RecordLogic {
public:
    InvoiceLinesLogic(db::Connection &conn, session::Prompt &prompt);
    // Shows the lines of the invoice `invoiceId` (0: none); a line being edited is posted first.
    bool showInvoice(qint64 invoiceId);
    qint64 invoiceId() const { return m_invoiceId; }
    // Writes a cell of the current line; a new quantity, price or rate recomputes TUTARI.
    void setCell(const QString &column, const QVariant &value);
    // "Yeni Kayıt" of the lines: a line of the invoice stored at once (the line being edited is
    // posted first) and made current. False without an invoice (said so) or when a post was refused.
    bool newLine();

protected:
    void applyDefaults(QVariantMap &row) override;

private:
    qint64 m_invoiceId = 0;
};

class InvoiceLogic : public shell::RecordLogic {
public:
    InvoiceLogic(db::Connection &conn, session::Prompt &prompt, const QString &book);

    // Reads the book's invoices and shows the last one with its lines.
    void load();
    const QString &book() const { return m_book; }
    InvoiceLinesLogic &lines() { return *m_lines; }

    // Follows the current invoice: its lines and its student's payments (after any command that
    // may have moved it; cheap when nothing changed).
    void followCurrent();
    qint64 currentId() const;

    // "Yeni Kayıt": a stored invoice of this book with the next SIRA and TESLIMNO, today's dates
    // and one empty line, made current. Both numbers are taken under their locks, so two
    // workstations adding invoices at once never share one.
    void newInvoice();
    // "Kaydet": the invoice, then its current line, then "Fatura Bilgileri Kayıt Edildi".
    bool saveInvoice();

    // The drop-down of "Öğrenci No": every student by number (SIRA, CARIKODU, ADI, SOYADI,
    // KIRACIADSOYAD, ...).
    const ledger::Rows &students();
    // The student at `index` of students() chosen: the invoice takes their number, names,
    // address, telephones and tax data (texts longer than the invoice's column are cut).
    void chooseStudent(int index);
    // The drop-down of "Ödeme Tür No": the payments of the invoice's student (CARIKOD).
    const ledger::Rows &payments() const { return m_payments; }
    // A payment chosen: the current line (a new one when there is none) takes its type, name,
    // rate and price, quantity 1, and last its TUTAR as the amount.
    void choosePayment(int index);

    // Stores what is being edited (the line, then the invoice) and commits, so a print reads
    // what the screen shows. False when the database refused it (its message was shown).
    bool postPending();

    // The sum of the current invoice's stored lines' TUTARI.
    double total();

    static QString savedMessage() { return QStringLiteral("Fatura Bilgileri Kayıt Edildi"); }
    // Said by a command that needs an invoice while the book shows none (an empty book).
    static QString noInvoiceMessage()
    {
        return QStringLiteral("Bu defterde gösterilen bir fatura yok. Yeni bir fatura için önce \"Yeni Kayıt\" komutunu kullanınız.");
    }
    // An invoice is shown (stored or being added).
    bool hasInvoice() const { return currentIndex() >= 0 || state() == State::Insert; }

    // The date new invoices get; today unless set (tests fix it).
    void setToday(const QDate &today) { m_today = today; }
    QDate today() const { return m_today.isValid() ? m_today : QDate::currentDate(); }

protected:
    void deleteExtras(const QVariantMap &row) override;

private:
    void reloadPayments();

    QString m_book;
    std::unique_ptr<InvoiceLinesLogic> m_lines;
    ledger::Rows m_students;
    bool m_studentsRead = false;
    ledger::Rows m_payments;
    QString m_paymentsOf;
    bool m_paymentsRead = false;
    QDate m_today;
};

}  // namespace invoices
