/*
 * Runs the invoices of one book and, through a second record logic it owns, the lines of the
 * invoice that is current. The link between the two is the number SIRA: followCurrent compares the
 * current invoice's number with the one the lines hold, and re-aims the lines and the cached
 * payments when they differ. New invoices and new lines are inserted by SQL in a unit of work,
 * then read back and made current. Choosing a student or a payment only sets values on the current
 * record, which stay pending until a save or postPending. Throughout, 0 stands for "no invoice".
 */
#include "invoicelogic.h"

#include "db/connection.h"
#include "db/ids.h"
#include "db/unitofwork.h"
#include "ledger/money.h"
#include "ledger/students.h"
#include "session/prompt.h"

#include <QLocale>

namespace invoices {

namespace {

const QString InvoiceTable = QStringLiteral("FATURA");
const QString LineTable = QStringLiteral("FATURADETAY");
const QString Sira = QStringLiteral("SIRA");

// The book is bound as a parameter of the condition, so one definition serves both books and a
// logic made for one reads no invoice of the other.
shell::RecordTable invoiceTable(const QString &book)
{
    shell::RecordTable t;
    t.table = InvoiceTable;
    t.condition = QStringLiteral("TIPI = :PTIPI");
    t.params = {{QStringLiteral("PTIPI"), book}};
    t.orderBy = Sira;
    t.variant = shell::RecordVariant::Card;
    t.load = shell::RecordLoad::Keys;
    return t;
}

shell::RecordTable lineTable()
{
    shell::RecordTable t;
    t.table = LineTable;
    // The lines have no id column, so there is no key to find a row by; newLine has to search for
    // the row it inserted for the same reason.
    t.keyColumn.clear();
    t.condition = QStringLiteral("SIRA = :PSIRA");
    // Starts on 0, the number used for "no invoice", until showInvoice binds a real one.
    t.params = {{QStringLiteral("PSIRA"), 0}};
    t.variant = shell::RecordVariant::Card;
    return t;
}

// Text that does not read as a number converts to 0 and so counts as zero too.
bool isZeroOrEmpty(const QVariant &v) { return v.isNull() || !v.isValid() || v.toDouble() == 0; }

// A card's text cut to the invoice column it is copied into (a home address may be longer than
// the invoice's address line), so choosing a student never makes the invoice unsavable.
QVariant fitted(const QVariant &v, int width)
{
    // A null stays a null instead of turning into an empty text. With width 40, a text of 55
    // characters keeps its first 40.
    if (v.isNull() || !v.isValid())
        return {};
    return v.toString().left(width);
}

// Gives numbers one spelling, whatever type the column delivers, so that student numbers can be
// compared as text: 1234.0 becomes "1234", and so does the text "01234". A text that is no number
// comes back as it is, and a null gives an empty string.
QString wholeText(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? QString::number(static_cast<qint64>(d)) : v.toString();
}

// A whole number typed in a cell: digits with an optional sign; false for anything else.
bool readWhole(const QString &text, qint64 &n)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    // The conversion takes plain digits only, so "2,5" and "1.000" are both refused rather than
    // cut or read as a thousand.
    bool ok = false;
    n = t.toLongLong(&ok);
    return ok;
}

}  // namespace

QString purchaseBook() { return QStringLiteral("Alış Faturası"); }
QString salesBook() { return QStringLiteral("Satış Faturası"); }

// Price 100, quantity 3 and rate 18 give a net of 300 and 54 of VAT, so 354. An empty rate adds no
// VAT.
double lineAmount(const QVariant &price, const QVariant &quantity, const QVariant &vatRate)
{
    if (isZeroOrEmpty(price) || isZeroOrEmpty(quantity))
        return 0;
    const double net = price.toDouble() * quantity.toDouble();
    const double rate = vatRate.isNull() ? 0 : vatRate.toDouble();
    return net + net * rate / 100;
}

CellValue quantityCell(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    qint64 n = 0;
    // The range is checked while the number is still 64 bits wide, because the cast to int below
    // would silently change a larger one.
    if (!readWhole(text, n) || n < -2147483647 || n > 2147483647)
        return {{}, QStringLiteral("Miktar tam sayı olmalıdır: \"%1\"").arg(text.trimmed())};
    return {int(n), {}};
}

// Takes 0 and 100 and what lies between as whole numbers, not just the rates offered by
// vatChoices: "10" is stored, "101", "-1" and "8,5" are refused.
CellValue vatCell(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    qint64 n = 0;
    if (!readWhole(text, n) || n < 0 || n > 100)
        return {{}, QStringLiteral("KDV oranı 0 ile 100 arasında tam sayı olmalıdır: \"%1\"").arg(text.trimmed())};
    return {int(n), {}};
}

QStringList vatChoices() { return {QStringLiteral("0"), QStringLiteral("8"), QStringLiteral("18")}; }

InvoiceLinesLogic::InvoiceLinesLogic(db::Connection &conn, session::Prompt &prompt)
    : RecordLogic(conn, prompt, lineTable())
{
}

bool InvoiceLinesLogic::showInvoice(qint64 invoiceId)
{
    if (!setCondition(QStringLiteral("SIRA = :PSIRA"), {{QStringLiteral("PSIRA"), invoiceId}}))
        return false;
    // Set only once the condition was accepted. When it was refused the number stays on the
    // earlier invoice, which is the one newLine and applyDefaults go on using.
    m_invoiceId = invoiceId;
    return true;
}

bool InvoiceLinesLogic::newLine()
{
    if (m_invoiceId == 0) {
        prompt().message(InvoiceLogic::noInvoiceMessage());
        return false;
    }
    // Moving to the row already current is how a pending edit is posted without leaving it. A
    // refusal stops here, before anything is inserted.
    if (isEditing() && !moveTo(currentIndex()))
        return false;
    db::Connection &conn = connection();
    // Ends the work already open on the connection, so the insert below is a unit of its own.
    conn.commit();
    {
        db::UnitOfWork work(conn);
        conn.execute(QStringLiteral("INSERT INTO FATURADETAY (SIRA) VALUES (:SIRA)"), {{Sira, m_invoiceId}});
        work.commit();
    }
    // The insert went past the record logic, so the lines have to be read again before the new one
    // can be found.
    showInvoice(m_invoiceId);
    // Lines have no id: the new one is the last empty line (usually the last one read).
    for (int i = rowCount() - 1; i >= 0; --i) {
        const QVariantMap r = row(i);
        bool empty = true;
        // A line counts as empty when each column except SIRA is null; the first value found ends
        // the check.
        for (auto it = r.cbegin(); it != r.cend() && empty; ++it)
            empty = it.key() == Sira || it.value().isNull();
        if (empty)
            return moveTo(i);
    }
    return last();
}

// Without this number a line would belong to no invoice, and the condition on SIRA would not find
// it again.
void InvoiceLinesLogic::applyDefaults(QVariantMap &row) { row.insert(Sira, m_invoiceId); }

void InvoiceLinesLogic::setCell(const QString &column, const QVariant &value)
{
    // Stored first, because the amount below is computed from the row's values, this one included.
    // TUTARI is not among the inputs, so an amount typed by hand stands until quantity, price or
    // rate changes: 2 × 50 at 8 gives 108, and typing 100 over it keeps 100.
    setValue(column, value);
    static const QStringList inputs{QStringLiteral("MIKTARI"), QStringLiteral("FIYATI"), QStringLiteral("KDV")};
    if (inputs.contains(column))
        setValue(QStringLiteral("TUTARI"), lineAmount(this->value(QStringLiteral("FIYATI")), this->value(QStringLiteral("MIKTARI")),
                                                      this->value(QStringLiteral("KDV"))));
}

InvoiceLogic::InvoiceLogic(db::Connection &conn, session::Prompt &prompt, const QString &book)
    : RecordLogic(conn, prompt, invoiceTable(book)), m_book(book), m_lines(std::make_unique<InvoiceLinesLogic>(conn, prompt))
{
}

void InvoiceLogic::load()
{
    open(false);
    last();
    followCurrent();
}

qint64 InvoiceLogic::currentId() const
{
    const QVariant id = value(Sira);
    return id.isNull() ? 0 : static_cast<qint64>(id.toDouble());
}

void InvoiceLogic::followCurrent()
{
    // An invoice still being inserted has no stored lines, so it is followed as "no invoice".
    const qint64 id = state() == State::Insert ? 0 : currentId();
    // Another invoice: its lines, and its student's payments read again (a payment may have been
    // entered since).
    const bool moved = id != m_lines->invoiceId();
    if (moved)
        m_lines->showInvoice(id);
    // The payments also depend on the student: a changed CARIKOD on the same invoice is enough to
    // read them again.
    if (moved || !m_paymentsRead || m_paymentsOf != wholeText(value(QStringLiteral("CARIKOD"))))
        reloadPayments();
}

void InvoiceLogic::reloadPayments()
{
    m_paymentsOf = wholeText(value(QStringLiteral("CARIKOD")));
    m_payments = m_paymentsOf.isEmpty() ? ledger::Rows() : ledger::paymentsOfStudentNumber(connection(), m_paymentsOf);
    // Set even when nothing was found, so a student without payments is not queried again at each
    // call of followCurrent.
    m_paymentsRead = true;
}

void InvoiceLogic::newInvoice()
{
    // What is being edited is stored first, on the invoice it belongs to.
    if (!postPending())
        return;
    db::Connection &conn = connection();
    qint64 id = 0;
    {
        db::UnitOfWork work(conn);
        // The scope names the table and not the book. Lines refer to their invoice by SIRA alone,
        // so a number shared by two books would mix their lines.
        id = conn.ids().next(db::IdScope::allRows(InvoiceTable));
        const qint64 number = conn.ids().next(db::IdScope::textNumber(InvoiceTable, QStringLiteral("TESLIMNO")));
        conn.execute(QStringLiteral("INSERT INTO FATURA (SIRA, TIPI, TESLIMNO, FATURATAR, GIDERTIPI, TESLIMTAR) "
                                    "VALUES (:SIRA, :TIPI, :TESLIMNO, :TARIH, :GIDERTIPI, :TARIH)"),
                     {{Sira, id},
                      {QStringLiteral("TIPI"), m_book},
                      {QStringLiteral("TESLIMNO"), QString::number(number)},
                      {QStringLiteral("TARIH"), today()},
                      {QStringLiteral("GIDERTIPI"), QStringLiteral("Fatura İşlemi")}});
        // Lines left by an invoice deleted before deletes took its lines along (older databases)
        // carry this id too; they are no part of the new invoice.
        conn.execute(QStringLiteral("DELETE FROM FATURADETAY WHERE SIRA = :SIRA"), {{Sira, id}});
        conn.execute(QStringLiteral("INSERT INTO FATURADETAY (SIRA) VALUES (:SIRA)"), {{Sira, id}});
        work.commit();
    }
    open(false);
    moveToValue(Sira, id);
    // Clearing the lines first makes followCurrent see a move even if the new invoice got the
    // number the lines already hold.
    m_lines->showInvoice(0);
    followCurrent();
}

bool InvoiceLogic::saveInvoice()
{
    // On an empty book what was typed belongs to no invoice: say so rather than nothing.
    if (!hasInvoice()) {
        prompt().message(noInvoiceMessage());
        return false;
    }
    if (!RecordLogic::save())
        return false;
    // An invoice without lines has nothing to save here. The invoice goes first, and if it is
    // refused the line stays pending.
    if (m_lines->currentIndex() >= 0 || m_lines->isEditing()) {
        if (!m_lines->save())
            return false;
    }
    prompt().information(savedMessage());
    connection().commit();
    followCurrent();
    return true;
}

// Takes the lines along with their invoice; left behind, they would show up under a later invoice
// given the same number.
void InvoiceLogic::deleteExtras(const QVariantMap &row)
{
    if (!row.value(Sira).isNull())
        connection().execute(QStringLiteral("DELETE FROM FATURADETAY WHERE SIRA = :SIRA"), {{Sira, row.value(Sira)}});
}

// Read on the first call and then kept as long as this object lives, so a student added meanwhile
// does not appear in it.
const ledger::Rows &InvoiceLogic::students()
{
    if (!m_studentsRead) {
        m_students = ledger::studentPickList(connection());
        m_studentsRead = true;
    }
    return m_students;
}

void InvoiceLogic::chooseStudent(int index)
{
    const ledger::Rows &list = students();
    if (index < 0 || index >= list.size())
        return;
    if (!hasInvoice()) {
        prompt().message(noInvoiceMessage());
        return;
    }
    const QVariantMap &pick = list[index];
    const qint64 sira = static_cast<qint64>(pick.value(Sira).toDouble());
    const QVariant school = pick.value(QStringLiteral("KOOPID"));
    // A pick that names a school is looked up by number and school together, otherwise by number
    // alone.
    const QVariantMap card = school.isNull() ? ledger::studentRow(connection(), sira)
                                             : ledger::studentRowOfSchool(connection(), sira, school.toString());
    if (card.isEmpty())
        return;
    const QString number = wholeText(card.value(QStringLiteral("CARIKODU")));
    // A missing number is stored as null, not as an empty text.
    setValue(QStringLiteral("CARIKOD"), number.isEmpty() ? QVariant() : QVariant(number));
    setValue(QStringLiteral("UNVANI"), fitted(card.value(QStringLiteral("KIRACIADSOYAD")), 100));
    setValue(QStringLiteral("AD"), fitted(card.value(QStringLiteral("ADI")), 40));
    setValue(QStringLiteral("SOYAD"), fitted(card.value(QStringLiteral("SOYADI")), 40));
    setValue(QStringLiteral("ADRES"), fitted(card.value(QStringLiteral("EVADRESI")), 120));
    setValue(QStringLiteral("VERGI_NO"), fitted(card.value(QStringLiteral("VERGI_NO")), 80));
    setValue(QStringLiteral("VERGI_DAIRESI"), fitted(card.value(QStringLiteral("VERGI_DAIRESI")), 80));
    setValue(QStringLiteral("EVCEP"), fitted(card.value(QStringLiteral("TEL1")), 40));
    setValue(QStringLiteral("ISILCE"), fitted(card.value(QStringLiteral("EVILCE")), 40));
    setValue(QStringLiteral("ISIL"), fitted(card.value(QStringLiteral("EVIL")), 40));
    // The same home address as ADRES, cut shorter: one of 70 characters is whole in ADRES and
    // keeps 40 here.
    setValue(QStringLiteral("ISADRES"), fitted(card.value(QStringLiteral("EVADRESI")), 40));
    setValue(QStringLiteral("OZKOD3"), fitted(card.value(QStringLiteral("TCKIMLIKNO")), 120));
    setValue(QStringLiteral("OZKOD1"), fitted(card.value(QStringLiteral("EVTEL")), 120));
    setValue(QStringLiteral("OZKOD2"), fitted(card.value(QStringLiteral("ISTEL")), 120));
    reloadPayments();
}

void InvoiceLogic::choosePayment(int index)
{
    if (index < 0 || index >= m_payments.size() || currentId() == 0)
        return;
    if (m_lines->currentIndex() < 0 && !m_lines->isEditing() && !m_lines->newLine())
        return;
    const QVariantMap &p = m_payments[index];
    // Uses setValue and not setCell, so filling in quantity, rate and price does not recompute
    // TUTARI on the way.
    m_lines->setValue(QStringLiteral("STOKKODU"), fitted(p.value(QStringLiteral("ODEMETURU")), 30));
    m_lines->setValue(QStringLiteral("STOKADI"), fitted(p.value(QStringLiteral("TURACIKLAMA")), 140));
    m_lines->setValue(QStringLiteral("MIKTARI"), 1);
    m_lines->setValue(QStringLiteral("KDV"), p.value(QStringLiteral("KDV")));
    m_lines->setValue(QStringLiteral("FIYATI"), p.value(QStringLiteral("FIYATI")));
    // Last, and as the payment has it: the amount paid stands even where price and rate would
    // give another, until the quantity, price or rate is changed.
    m_lines->setValue(QStringLiteral("TUTARI"), p.value(QStringLiteral("TUTAR")));
}

bool InvoiceLogic::postPending()
{
    // The line is posted before its invoice, and the commit comes only after both were accepted.
    if (m_lines->isEditing() && !m_lines->moveTo(m_lines->currentIndex()))
        return false;
    if (isEditing() && !moveTo(currentIndex()))
        return false;
    connection().commit();
    return true;
}

// Sums what the database holds, so a line still being edited counts with its old amount until it
// is posted. No lines give 0.
double InvoiceLogic::total()
{
    const qint64 id = currentId();
    if (id == 0)
        return 0;
    return connection()
        .scalar(QStringLiteral("SELECT SUM(TUTARI) FROM FATURADETAY WHERE SIRA = :SIRA"), {{Sira, id}})
        .toDouble();
}

}  // namespace invoices
