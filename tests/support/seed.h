// Rows for test databases: one builder per table the tests fill, each naming the table's key
// columns once and taking any further columns as a map. Every value is a bound parameter;
// nothing is committed, so a test can leave a row pending as another screen would.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace db {
class Connection;
}

namespace testing_support::seed {

using Columns = QVariantMap;

// One row of `table` with exactly the given columns (a null value stores NULL). Names that are
// not plain identifiers, such as "TAHAKKUK TARIHI", are quoted.
void row(db::Connection &c, const QString &table, const Columns &columns);

// The builders below leave a null key argument out of the row.

// KOOPERATIF: a school by its code.
void school(db::Connection &c, int code, const QVariant &name = {}, Columns more = {});
// KART: a student card by its id.
void student(db::Connection &c, const QVariant &id, Columns more = {});
// BORC: a debit row of a student (KARTID 0 for the general rows).
void debit(db::Connection &c, const QVariant &id, const QVariant &student, const QVariant &amount, Columns more = {});
// ODEME: a payment row of a student.
void payment(db::Connection &c, const QVariant &id, const QVariant &student, const QVariant &amount, Columns more = {});
// TAHAKKUK: an accrual row of a student.
void accrual(db::Connection &c, const QVariant &id, const QVariant &student, Columns more = {});
// DURUM: a statement row of a student.
void status(db::Connection &c, const QVariant &id, const QVariant &student, Columns more = {});
// TURTANIM: a payment type, its code (TURAD) and description (ACIKLAMA).
void paymentType(db::Connection &c, const QVariant &id, const QVariant &code = {}, const QVariant &name = {},
                 Columns more = {});
// BANKA: a bank account by its number (BANKANO) and name (BANKAAD).
void bank(db::Connection &c, const QVariant &id, const QVariant &number, const QVariant &name, Columns more = {});
// PERSONEL: a user by the login name (KULLANICI).
void user(db::Connection &c, const QVariant &id, const QVariant &login = {}, Columns more = {});

}  // namespace testing_support::seed

// Tests write seed::student(...).
namespace seed = testing_support::seed;
