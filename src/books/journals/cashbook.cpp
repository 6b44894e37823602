/*
 * Reads the cash book's lists by type and their totals for one set of filters. The filters are
 * split in two: student payments take the class as well, while general rows take only the dates
 * and the payment kind.
 */
#include "cashbook.h"

#include "ledger/books.h"

namespace books::journals {

// The order matters: cashBookFilters() turns a choice's index back into a text from this list, so
// "Nakit" must stay 1 and "Çek" 2.
QStringList cashBookPaymentKinds()
{
    return {QString(),
            QStringLiteral("Nakit"),
            QStringLiteral("Çek"),
            QStringLiteral("Senet"),
            QStringLiteral("Banka"),
            QStringLiteral("Teminat"),
            QStringLiteral("Kredi Kartı")};
}

double CashBook::remaining() const
{
    return feeTotal.toDouble() + interestTotal.toDouble() - expenseTotal.toDouble() + incomeTotal.toDouble();
}

CashBook readCashBook(db::Connection &conn, const CashBookFilters &f)
{
    using namespace ledger;
    const StudentPaymentFilter payments{f.from, f.to, f.className, f.paymentKind};
    GeneralFilter general;  // by the entry date
    general.from = f.from;
    general.to = f.to;
    general.paymentKind = f.paymentKind;
    CashBook book;
    book.fees = feeIncomeByType(conn, payments);
    book.feeTotal = feeIncomeTotal(conn, payments);
    // Expenses are listed by code, income by name.
    book.expenses = generalTotalsByType(conn, GeneralKind::Expense, general, TypeOrder::ByCode);
    book.expenseTotal = generalTotal(conn, GeneralKind::Expense, general);
    book.income = generalTotalsByType(conn, GeneralKind::Income, general, TypeOrder::ByName);
    book.incomeTotal = generalTotal(conn, GeneralKind::Income, general);
    book.interestTotal = lateInterestPaid(conn, payments);
    return book;
}

}  // namespace books::journals
