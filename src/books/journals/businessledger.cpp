#include "businessledger.h"

#include "ledger/books.h"

namespace books::journals {

double LedgerBook::remaining() const
{
    return fees.toDouble() + income.toDouble() + interest.toDouble() - expenseTotal.toDouble();
}

QDate ledgerPeriodStart() { return QDate(2010, 1, 1); }

QString periodRefusal(const QDate &from, const QDate &to)
{
    if (!from.isValid())
        return QStringLiteral("İşlem Tarihi: başlangıç tarihi boş ya da geçersiz. Lütfen bir tarih giriniz.");
    if (!to.isValid())
        return QStringLiteral("İşlem Tarihi: bitiş tarihi boş ya da geçersiz. Lütfen bir tarih giriniz.");
    return {};
}

QString periodText(const QDate &from, const QDate &to)
{
    const QString format = QStringLiteral("dd.MM.yyyy");
    return from.toString(format) + QStringLiteral(" - ") + to.toString(format);
}

LedgerBook readLedgerBook(db::Connection &conn, const QDate &from, const QDate &to, LedgerTotals totals)
{
    using namespace ledger;
    const GeneralFilter entered{GeneralDate::Entered, from, to, {}};
    LedgerBook book;
    book.expenses = generalRows(conn, GeneralKind::Expense, entered);
    book.generalIncome = generalRows(conn, GeneralKind::Income, entered);
    book.payments = studentPaymentRows(conn, from, to);
    book.paidLines = paidStatementRows(conn, from, to);
    book.fees = statementFeesPaid(conn, from, to);
    book.expenseTotal = generalTotal(conn, GeneralKind::Expense, entered);
    if (totals == LedgerTotals::Ledger) {
        book.income = generalTotal(conn, GeneralKind::Income, {GeneralDate::Paid, from, to, {}});
        book.interest = lateInterestPaid(conn, {from, to, {}, {}});
    } else {
        book.income = generalTotal(conn, GeneralKind::Income, entered);
        book.interest = statementInterestPaid(conn, from, to);
    }
    return book;
}

}  // namespace books::journals
