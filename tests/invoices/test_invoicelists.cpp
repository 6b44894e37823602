// "Fatura Sorgula": which invoice lines each filter keeps, in the order of each list mode.
#include "invoices/invoicelists.h"

#include "support/seed.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace {

using invoices::InvoiceListFilters;
using invoices::InvoiceListMode;

// Seeds four invoices with five lines in both books and reads them back through invoiceListRows.
// Every expected list is written as "SIRA:line" texts, so one comparison checks both which lines a
// filter keeps and the order they come in. The seed values are chosen to sit next to each other,
// such as student 101 beside 1010 and dates one day outside a range, so changing them can empty a
// case of its meaning.
class InvoiceListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        invoice(1, "Satış Faturası", "102", "Zeynep", "Kaya", QDate(2026, 10, 3), {"Aidat", "Yemek"});
        invoice(2, "Alış Faturası", "101", "Ayşe", "Işık", QDate(2026, 10, 1), {"Kırtasiye"});
        invoice(3, "Satış Faturası", "101", "Ayşe", "Işık", QDate(2026, 11, 5), {"Servis"});
        invoice(4, "Satış Faturası", "1010", "Ali", "Veli", QDate(2026, 9, 30), {"Aidat"});
        db->conn().commit();
    }
    void invoice(int sira, const QString &book, const QString &student, const QString &name, const QString &surname,
                 const QDate &date, const QStringList &lines)
    {
        seed::row(db->conn(), "FATURA", {{"SIRA", sira}, {"TIPI", book}, {"TESLIMNO", QString::number(sira)},
                                         {"CARIKOD", student}, {"AD", name}, {"SOYAD", surname}, {"FATURATAR", date}});
        for (const QString &l : lines)
            seed::row(db->conn(), "FATURADETAY", {{"SIRA", sira}, {"STOKADI", l}, {"TUTARI", 10.0}});
    }
    // "SIRA:line" of every row, in order.
    QStringList listed(const InvoiceListFilters &f, InvoiceListMode mode = InvoiceListMode::Lines)
    {
        const reports::Dataset rows = invoices::invoiceListRows(db->conn(), f, mode);
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, rows.columnIndex("SIRA")).toString() + ":" +
                       rows.value(r, rows.columnIndex("STOKADI")).toString();
        return out;
    }
    std::unique_ptr<testing_support::TestDatabase> db;
};

TEST_F(InvoiceListTest, FiltersTakePartOnlyWhenFilled)
{
    // The filters are filled by position: student number, name, surname, first date, last date. An
    // empty brace leaves that filter out.
    struct Case {
        const char *what;
        InvoiceListFilters filters;
        QStringList expected;
    } cases[] = {
        {"nothing filled: both books", {}, {"1:Aidat", "1:Yemek", "2:Kırtasiye", "3:Servis", "4:Aidat"}},
        {"student number is exact", {"101", {}, {}, {}, {}}, {"2:Kırtasiye", "3:Servis"}},
        {"name as typed", {{}, "Ayşe", {}, {}, {}}, {"2:Kırtasiye", "3:Servis"}},
        {"wildcards as typed", {{}, {}, "K%", {}, {}}, {"1:Aidat", "1:Yemek"}},
        {"both dates, inclusive", {{}, {}, {}, QDate(2026, 10, 1), QDate(2026, 10, 3)}, {"1:Aidat", "1:Yemek", "2:Kırtasiye"}},
        {"one date alone is ignored", {{}, {}, {}, QDate(2026, 10, 1), {}}, {"1:Aidat", "1:Yemek", "2:Kırtasiye", "3:Servis", "4:Aidat"}},
        {"a quote is only a letter", {{}, "Ay'; DELETE FROM FATURA --", {}, {}, {}}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(listed(c.filters), c.expected) << c.what;
    // The quoted text must reach the database as a plain value. Had it run as SQL, the four
    // invoices would be gone.
    EXPECT_EQ(db->conn().scalar("SELECT COUNT(*) FROM FATURA").toInt(), 4);
}

TEST_F(InvoiceListTest, EachModeHasItsOrder)
{
    // Student numbers sort as text: "101", "1010", "102". Sorted as numbers, invoice 1 of student
    // 102 would come before invoice 4 of student 1010.
    EXPECT_EQ(listed({}, InvoiceListMode::ByStudent),
              QStringList({"2:Kırtasiye", "3:Servis", "4:Aidat", "1:Aidat", "1:Yemek"}));
    EXPECT_EQ(listed({}, InvoiceListMode::ByInvoice),
              QStringList({"1:Aidat", "1:Yemek", "2:Kırtasiye", "3:Servis", "4:Aidat"}));
    EXPECT_EQ(invoices::invoiceListMode(2), InvoiceListMode::ByStudent);
    EXPECT_EQ(invoices::invoiceListMode(3), InvoiceListMode::ByInvoice);
    // A number that stands for no special order falls back to the plain line list.
    EXPECT_EQ(invoices::invoiceListMode(7), InvoiceListMode::Lines);
}

}  // namespace
