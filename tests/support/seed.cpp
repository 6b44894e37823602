/*
 * Turns column maps into INSERT statements on the caller's connection. Each table builder passes
 * its table name, key columns and further columns to keyed(), which merges them into one map and
 * hands it to row(). There the map becomes a statement with one bound placeholder per column, so
 * values stay out of the SQL text. No transaction is ended here; the caller commits or rolls back.
 */
#include "seed.h"

#include "db/connection.h"

#include <QRegularExpression>
#include <QStringList>

namespace testing_support::seed {

namespace {

QString columnName(const QString &name)
{
    // Anchored at both ends, so a single blank or lower-case letter is enough to have the name
    // quoted: SIRA stays bare, TAHAKKUK TARIHI is quoted to be read as one name.
    static const QRegularExpression plain(QStringLiteral("^[A-Z_][A-Z0-9_$]*$"));
    return plain.match(name).hasMatch() ? name : QLatin1Char('"') + name + QLatin1Char('"');
}

void keyed(db::Connection &c, const QString &table, std::initializer_list<std::pair<const char *, QVariant>> keys,
           Columns more)
{
    // insert() replaces an entry already in the map, so a non-null key argument wins over the same
    // column in `more`, while a null one leaves that entry as it is.
    for (const auto &[name, value] : keys)
        if (!value.isNull())
            more.insert(QString::fromLatin1(name), value);
    row(c, table, more);
}

}  // namespace

void row(db::Connection &c, const QString &table, const Columns &columns)
{
    QStringList names, params;
    QVariantMap values;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        // Placeholders are numbered because a column name may hold blanks. The map iterates in key
        // order, so ADI and SIRA give (ADI, SIRA) VALUES (:P0, :P1).
        const QString param = QStringLiteral("P%1").arg(params.size());
        names << columnName(it.key());
        params << QLatin1Char(':') + param;
        values.insert(param, it.value());
    }
    c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QStringLiteral(", ")),
                                                                   params.join(QStringLiteral(", "))),
              values);
}

void school(db::Connection &c, int code, const QVariant &name, Columns more)
{
    keyed(c, QStringLiteral("KOOPERATIF"), {{"BLGLKODU", code}, {"UNVANI", name}}, std::move(more));
}

void student(db::Connection &c, const QVariant &id, Columns more)
{
    keyed(c, QStringLiteral("KART"), {{"SIRA", id}}, std::move(more));
}

void debit(db::Connection &c, const QVariant &id, const QVariant &student, const QVariant &amount, Columns more)
{
    // A student of 0 is a value, not a null, so KARTID 0 is written; an empty QVariant drops the
    // column.
    keyed(c, QStringLiteral("BORC"), {{"SIRA", id}, {"KARTID", student}, {"TUTAR", amount}}, std::move(more));
}

void payment(db::Connection &c, const QVariant &id, const QVariant &student, const QVariant &amount, Columns more)
{
    keyed(c, QStringLiteral("ODEME"), {{"SIRA", id}, {"KARTID", student}, {"TUTAR", amount}}, std::move(more));
}

void accrual(db::Connection &c, const QVariant &id, const QVariant &student, Columns more)
{
    keyed(c, QStringLiteral("TAHAKKUK"), {{"SIRAKOD", id}, {"KARTID", student}}, std::move(more));
}

void status(db::Connection &c, const QVariant &id, const QVariant &student, Columns more)
{
    keyed(c, QStringLiteral("DURUM"), {{"SIRA", id}, {"KARTID", student}}, std::move(more));
}

void paymentType(db::Connection &c, const QVariant &id, const QVariant &code, const QVariant &name, Columns more)
{
    keyed(c, QStringLiteral("TURTANIM"), {{"SIRA", id}, {"TURAD", code}, {"ACIKLAMA", name}}, std::move(more));
}

void bank(db::Connection &c, const QVariant &id, const QVariant &number, const QVariant &name, Columns more)
{
    keyed(c, QStringLiteral("BANKA"), {{"SIRA", id}, {"BANKANO", number}, {"BANKAAD", name}}, std::move(more));
}

void user(db::Connection &c, const QVariant &id, const QVariant &login, Columns more)
{
    keyed(c, QStringLiteral("PERSONEL"), {{"SIRA", id}, {"KULLANICI", login}}, std::move(more));
}

}  // namespace testing_support::seed
