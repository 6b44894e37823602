/*
 * Collects a period's expense and income lists and its totals into one LedgerBook.
 * readLedgerBook() takes two independent switches: one picks the lists to query, the other picks
 * the date column for general income and the source of the interest. Callers pass the dates
 * through periodRefusal() first.
 */
#include "businessledger.h"

#include "db/query.h"
#include "ledger/books.h"

#include <functional>

namespace books::journals {

// A null QVariant converts to 0: fees 1000, income 200, no interest and expenses 450 give 750.
double LedgerBook::remaining() const
{
    return fees.toDouble() + income.toDouble() + interest.toDouble() - expenseTotal.toDouble();
}

QDate ledgerPeriodStart() { return QDate(2010, 1, 1); }

// The start is checked first, so when both ends are missing only the start is reported.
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

LedgerBook readLedgerBook(db::Connection &conn, const QDate &from, const QDate &to, LedgerTotals totals, LedgerLists lists)
{
    using namespace ledger;
    GeneralFilter entered;  // by the entry date
    entered.from = from;
    entered.to = to;
    // A copy, so that changing the date column here leaves `entered` on the entry date for the
    // lists and the expense total.
    GeneralFilter paid = entered;
    paid.dateColumn = GeneralDate::Paid;
    auto read = [&conn](const std::function<void(db::Query &)> &select) {
        db::Query q(conn);
        select(q);
        return reports::Dataset::fromQuery(q);
    };
    LedgerBook book;
    book.expenses = read([&](db::Query &q) { selectGeneralRows(q, GeneralKind::Expense, entered); });
    // The lists of the other layout stay empty datasets.
    if (lists == LedgerLists::TwoColumns) {
        Lines payments = studentPaymentLines(conn, from, to);
        book.payments = reports::Dataset(std::move(payments.columns), std::move(payments.rows));
    } else {
        book.generalIncome = read([&](db::Query &q) { selectGeneralRows(q, GeneralKind::Income, entered); });
        book.paidLines = read([&](db::Query &q) { selectPaidStatementRows(q, from, to); });
    }
    // The fees come from here in both modes, the interest only for the balance book.
    const StatementPaidTotals accrued = statementPaidTotals(conn, from, to);
    book.fees = accrued.fees;
    book.expenseTotal = generalTotal(conn, GeneralKind::Expense, entered);
    if (totals == LedgerTotals::Ledger) {
        book.income = generalTotal(conn, GeneralKind::Income, paid);
        book.interest = lateInterestPaid(conn, {from, to, {}, {}});
    } else {
        book.income = generalTotal(conn, GeneralKind::Income, entered);
        book.interest = accrued.interest;
    }
    return book;
}

}  // namespace books::journals
