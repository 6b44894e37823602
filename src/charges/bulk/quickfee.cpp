/*
 * Edits staged fee lines that each carry their own student, and posts them as payments and bank
 * movements. The card id, student number and name of a line are handled as one group: a successful
 * lookup fills all three, and a failed one blanks the cells that no longer match. Unknown input
 * stays in the line while it is edited, and check() refuses it when the line is saved. sendFees()
 * saves the pending edit, counts what will be written, and passes the writing to the base class's
 * send() as a callback.
 */
#include "quickfee.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/ids.h"
#include "db/unitofwork.h"
#include "ledger/convert.h"
#include "session/session.h"

#include <QLocale>
#include <QSet>

#include <cmath>

#include <limits>

namespace charges::bulk {

namespace {

QString fullName(const QVariantMap &card)
{
    return card.value(QStringLiteral("ADI")).toString() + QLatin1Char(' ') + card.value(QStringLiteral("SOYADI")).toString();
}

// A typed "Kart ID" names a card only as a whole number: "5,5" must not round to card 6.
bool isWholeId(const QVariant &v)
{
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok && d == std::floor(d);
}

}  // namespace

QuickFeeLogic::QuickFeeLogic(db::Connection &conn, session::Session &session, session::Prompt &prompt,
                             const ledger::StagingOwner &owner)
    : StagingLogic(conn, session, prompt, QStringLiteral("TEMPALACAK"), owner, shell::RecordVariant::Card, savedMessage())
{
}

QStringList QuickFeeLogic::paymentMethods()
{
    return {QStringLiteral("Nakit"), QStringLiteral("Banka"), QStringLiteral("Banka-1"), QStringLiteral("Banka-2"),
            QStringLiteral("Kasa"),  QStringLiteral("Çelik"), QStringLiteral("Senet"),   QStringLiteral("Elden"),
            QStringLiteral("Havale"), QStringLiteral("Eft"),  QStringLiteral("Diğer")};
}

void QuickFeeLogic::load()
{
    {
        // Lines an older program staged carry no owner; the workstation that opens this screen
        // first takes them, so they are neither lost nor sent twice.
        db::UnitOfWork work(connection());
        ledger::adoptUnownedStagingLines(connection(), stagingTable(), owner());
        work.commit();
    }
    m_students = ledger::studentPickList(connection(), m_session.ActiveSchoolCode);
    m_banks = ledger::bankItems(connection());
    // Comes after the adoption, so lines just taken over are counted in rowCount() and a blank
    // line is started only when there is nothing to show.
    StagingLogic::load();
    if (rowCount() == 0)
        newRecord();
}

void QuickFeeLogic::lineDefaults(QVariantMap &line)
{
    line.insert(col::Due, today());
    line.insert(col::Date, today());
    line.insert(col::Currency, QStringLiteral("TL"));
    // One of the paymentMethods() texts; sendFees() stores this column in the payment's DEKONTNO.
    line.insert(col::Code, QStringLiteral("Nakit"));
}

// Sets id, number and name from the same card, so the three cells cannot describe different
// students. It uses setValue() because setCell() would look each value up again and end up back
// here.
void QuickFeeLogic::takeStudent(const QVariantMap &card)
{
    setValue(col::Student, card.value(QStringLiteral("SIRA")));
    setValue(col::Number, card.value(QStringLiteral("CARIKODU")));
    setValue(col::Name, fullName(card));
}

void QuickFeeLogic::setCell(const QString &column, const QVariant &value)
{
    const bool empty = value.isNull() || value.toString().trimmed().isEmpty();
    // Emptying either key clears the whole group; a name or number left behind would still point
    // to a student the line no longer has.
    if ((column == col::Student || column == col::Number) && empty) {
        for (const QString &c : {col::Student, col::Number, col::Name})
            setValue(c, QVariant());
        return;
    }
    QVariantMap card;
    bool whole = false;
    // Parsed as 64 bits so that a number too long for the column is still read and can be turned
    // away by the range test below, without reaching the query.
    const qlonglong number = value.toString().trimmed().toLongLong(&whole);
    if (column == col::Student && isWholeId(value))
        card = ledger::studentRowOfSchool(connection(), ledger::idOf(value), m_session.ActiveSchoolCode);
    // CARIKODU is an INTEGER: a longer number names no student, and binding it failed the query
    // inside the grid's cell commit, which ended the program.
    else if (column == col::Number && whole && number >= std::numeric_limits<qint32>::min() &&
             number <= std::numeric_limits<qint32>::max())
        card = ledger::studentRowByNumber(connection(), number, m_session.ActiveSchoolCode);
    if (!card.isEmpty()) {
        takeStudent(card);
        return;
    }
    // A number that names no student is kept as typed; saving the line says so.
    setValue(column, value);
    // Dropping the id is what makes the mistake visible later: number "999" with a null id is
    // refused by check(), whereas the previous id would let the line be posted to the previous
    // student.
    if (column == col::Number)
        setValue(col::Student, QVariant());
    // The old name goes in both cases. An unknown card id itself stays in its cell, and check()
    // looks it up again on saving.
    if (column == col::Student || column == col::Number)
        setValue(col::Name, QVariant());
}

void QuickFeeLogic::choosePaymentType(const QString &code)
{
    setValue(col::Type, code);
    setValue(col::Description, paymentTypeName(code));
}

void QuickFeeLogic::chooseStudent(int row)
{
    if (row >= 0 && row < m_students.size())
        takeStudent(m_students[row]);
}

void QuickFeeLogic::chooseBank(const QString &number) { setValue(col::Bank, number); }

bool QuickFeeLogic::isReceiptNumber(const QVariant &text)
{
    const QString t = text.toString().trimmed();
    if (t.isEmpty())
        return true;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    // The limits are those of a 32-bit column: "2147483647" is accepted, "2147483648" parses but
    // is refused, and "12a" already fails to parse.
    return ok && n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max();
}

QString QuickFeeLogic::receiptNumberMessage(const QString &text)
{
    return QStringLiteral("Makbuz No tam sayı olmalıdır: \"%1\" bir makbuz numarası değil.").arg(text.trimmed());
}

// Returns the first reason to refuse the line, or an empty string when it may be saved. The base
// class's rules come first, then the receipt number, then the student. A line without any student
// passes, since sendFees() can still write a bank movement for it.
QString QuickFeeLogic::check(const QVariantMap &row)
{
    const QString refused = StagingLogic::check(row);
    if (!refused.isEmpty())
        return refused;
    if (!isReceiptNumber(row.value(col::Receipt)))
        return receiptNumberMessage(row.value(col::Receipt).toString());
    const QString number = row.value(col::Number).toString().trimmed();
    // This pair of values is what setCell() leaves behind when a typed number matches no card of
    // the active school.
    if (!number.isEmpty() && row.value(col::Student).isNull())
        return QStringLiteral("Öğrenci No \"%1\" olan bir öğrenci bu okulda yok. Öğrenciyi listeden seçiniz.").arg(number);
    const QVariant student = row.value(col::Student);
    // Has to precede the lookup, so that 5.5 is refused as it was typed and is not converted into
    // the id of some card. The message formats it the Turkish way, as "5,5".
    if (!student.isNull() && !isWholeId(student))
        return QStringLiteral("Kart ID tam sayı olmalıdır: \"%1\" bir kart numarası değil.")
            .arg(QLocale(QLocale::Turkish, QLocale::Turkey).toString(student.toDouble(), 'g', 12));
    // setCell() keeps an id it could not find, so whether the card exists in the active school is
    // settled here.
    if (!student.isNull() &&
        ledger::studentRowOfSchool(connection(), ledger::idOf(student), m_session.ActiveSchoolCode).isEmpty())
        return QStringLiteral("Kart ID %1 olan bir öğrenci bu okulda yok. Öğrenciyi listeden seçiniz.")
            .arg(ledger::idOf(student));
    return {};
}

qint64 QuickFeeLogic::studentForReceipt()
{
    // A refused save gives 0 too, so the caller cannot tell it from a line without a student.
    if (!postPending())
        return 0;
    return currentIndex() < 0 ? 0 : ledger::idOf(row(currentIndex()).value(col::Student));
}

SendResult QuickFeeLogic::sendFees(const SendProgress &progress)
{
    if (!postPending())
        return SendResult::Failed;
    // Read after the pending edit is saved, so the line being typed is among those sent. The
    // counts and the writing below both use this one list.
    const ledger::Rows staged = lines();
    // A set, because several lines may name the same student: three lines for two students give a
    // student count of 2.
    QSet<qint64> students;
    qint64 rows = 0;
    for (const QVariantMap &line : staged) {
        const bool student = !line.value(col::Student).isNull();
        if (student)
            students.insert(ledger::idOf(line.value(col::Student)));
        // Must agree with the tick() calls below. A line with student and bank counts 2, one with
        // just a student or just a bank counts 1, and one with neither counts 0. Anyone adding an
        // insert to the callback has to add it here as well, or the progress total will be off.
        rows += (student ? 1 : 0) + (line.value(col::Bank).toString().trimmed().isEmpty() ? 0 : 1);
    }
    return send(students.size(), rows, progress, [&](const std::function<void()> &tick) {
        // Fetched once, before the loop, so all payments of this run carry the same ORAN.
        const QVariant rate = schoolRate(true);
        const db::IdScope paymentIds = db::IdScope::allRows(QStringLiteral("ODEME"));
        const db::IdScope movementIds = db::IdScope::allRows(QStringLiteral("BANKAHAREKET"));
        for (const QVariantMap &line : staged) {
            writeLine(line, [&] {
                const QVariant receipt = line.value(col::Receipt);
                // Checked again because lines already in the table, such as adopted ones, need not
                // have passed check(). Throwing here, ahead of the line's first insert, also keeps
                // toLongLong() below from turning unreadable text into receipt number 0.
                if (!isReceiptNumber(receipt))
                    throw db::DbError(receiptNumberMessage(receipt.toString()));
                const QString bank = line.value(col::Bank).toString().trimmed();
                if (!bank.isEmpty()) {
                    ledger::insertBankMovement(
                        connection(), {{QStringLiteral("SIRA"), connection().ids().next(movementIds)},
                                       {QStringLiteral("ODETAR"), line.value(col::Date)},
                                       {QStringLiteral("KARTID"), line.value(col::Student)},
                                       {QStringLiteral("BANKANO"), bank},
                                       {QStringLiteral("ISLEMTIPI"), ledger::BankDepositKind},
                                       {QStringLiteral("BORCTUTAR"), line.value(col::Amount)},
                                       {QStringLiteral("ADSOYAD"), line.value(col::Name)},
                                       {QStringLiteral("DEKONT"), movementSlipText(line.value(col::Description))}});
                    tick();
                }
                // Leaves the callback for this line and not the loop; a line with a bank but no
                // student ends with its bank movement alone.
                if (line.value(col::Student).isNull())
                    return;
                // The three date columns all take the line's Date, and both amount columns take
                // its Amount. An empty receipt number is stored as null, so it cannot be mistaken
                // for a receipt numbered 0.
                QVariantMap payment{{QStringLiteral("SIRA"), connection().ids().next(paymentIds)},
                                    {QStringLiteral("KARTID"), line.value(col::Student)},
                                    {QStringLiteral("ACIKLAMA"), line.value(col::Description)},
                                    {QStringLiteral("VADETAR"), line.value(col::Date)},
                                    {QStringLiteral("ISLEMTAR"), line.value(col::Date)},
                                    {QStringLiteral("ODEMETARIHI"), line.value(col::Date)},
                                    {QStringLiteral("BANKNO"), line.value(col::Bank)},
                                    {QStringLiteral("DEKONTNO"), line.value(col::Code)},
                                    {QStringLiteral("MAKBUZNO"),
                                     receipt.toString().trimmed().isEmpty() ? QVariant()
                                                                            : QVariant(receipt.toString().trimmed().toLongLong())},
                                    {QStringLiteral("ODEMETURU"), line.value(col::Type)},
                                    {QStringLiteral("TUTAR"), line.value(col::Amount)},
                                    {QStringLiteral("GENELTOPLAM"), line.value(col::Amount)},
                                    {QStringLiteral("ISLEMTUR"), QStringLiteral("Nakit")},
                                    {QStringLiteral("PARABIRIMI"), line.value(col::Currency)},
                                    {QStringLiteral("TUR"), QStringLiteral("Alacak")},
                                    {QStringLiteral("ORAN"), rate}};
                // Added just for lines that name a bank; for the others the key is left out of the
                // map entirely.
                if (!bank.isEmpty())
                    payment.insert(QStringLiteral("ODEDI"), 1);
                ledger::insertPayment(connection(), payment);
                tick();
            });
        }
    });
}

}  // namespace charges::bulk
