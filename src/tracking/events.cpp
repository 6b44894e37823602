/*
 * Keeps events and their participants as two tracked tables tied together by the event's SIRA.
 * Each table is described once in a TrackedTable (texts, values, defaults, condition) and handed
 * to TrackedLogic, and the two classes add what such a description cannot say. The participants
 * follow the event through setEvent, which has to be given a stored event's id before
 * newParticipant agrees to add a row. Deleting an event takes its participant rows along.
 */
#include "events.h"

#include "db/connection.h"
#include "ledger/students.h"
#include "session/prompt.h"

#include <QDate>
#include <QTime>

namespace tracking {

namespace {

TrackedTable eventTable()
{
    TrackedTable t;
    t.table = QStringLiteral("ORGANIZASYON");
    t.savedMessage = InfoSavedMessage;
    t.defaults = {{QStringLiteral("VELIONAYLIYORMU"), Consented}};
    // The column names mislead here: ORGANIZASYONADI holds the type of the event and NOT1 its
    // name. The captions are the words the user knows from the screen.
    t.texts = {{QStringLiteral("ORGANIZASYONADI"), QStringLiteral("Organizasyon Tipi"), 90},
               {QStringLiteral("NOT1"), QStringLiteral("Organizasyon Adı"), 300},
               {QStringLiteral("UCRETITESLIMALAN"), QStringLiteral("Etkinliği Düzenleyen"), 60},
               {QStringLiteral("ETKINLIKACIKLAMA"), QStringLiteral("Not"), 200},
               {QStringLiteral("EKINLIKICERIGI"), QStringLiteral("Etkinlik İçeriği"), 200}};
    t.values = {{QStringLiteral("BASTIME"), QStringLiteral("Başlangıç Saati"), ValueRule::Kind::Time},
                {QStringLiteral("BITTIME"), QStringLiteral("Bitiş Saati"), ValueRule::Kind::Time},
                {QStringLiteral("ATKINLIKUCRETI"), QStringLiteral("Etkinlik Ücreti"), ValueRule::Kind::Money},
                {QStringLiteral("KATILIMSAYISI"), QStringLiteral("Katılımcı Sayısı"), ValueRule::Kind::Whole}};
    t.ranges = {{QStringLiteral("BASLANGICTARIHI"), QStringLiteral("BITISTARIHI"), QStringLiteral("Başlangıç Bitiş Tarihi")}};
    return t;
}

TrackedTable participantTable()
{
    TrackedTable t;
    t.table = QStringLiteral("ORGANIZASYONDETAY");
    t.keyColumn = QString();  // a participant has no id of its own
    // The participants are selected by the id of their event, so SIRA repeats from row to row and
    // cannot serve as a key. PSIRA is 0 until setEvent supplies a real id.
    t.condition = QStringLiteral("SIRA = :PSIRA");
    t.params = {{QStringLiteral("PSIRA"), 0}};
    t.todayColumns = {QStringLiteral("ISLEMTARIHI")};
    t.defaults = {{QStringLiteral("VELIIZNI"), Consented}};
    t.texts = {{QStringLiteral("ADSOYAD"), QStringLiteral("Ad Soyad"), 90},
               {QStringLiteral("VELIADSOYAD"), QStringLiteral("Veli Adı Soyadı"), 90},
               {QStringLiteral("VELITEL"), QStringLiteral("Veli Tel"), 30},
               {QStringLiteral("VELIADRES"), QStringLiteral("Veli Adres"), 150},
               {QStringLiteral("VELIIZNI"), QStringLiteral("Veli İzni"), 10},
               {QStringLiteral("ODEDI"), QStringLiteral("Ödedi"), 10},
               {QStringLiteral("TESLIMALAN"), QStringLiteral("Teslim Alan"), 60},
               {QStringLiteral("TESLIMEDEN"), QStringLiteral("Teslim Eden"), 90},
               {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 120}};
    t.values = {{QStringLiteral("UCRETI"), QStringLiteral("Ücreti"), ValueRule::Kind::Money}};
    return t;
}

}  // namespace

QStringList eventKinds()
{
    return {QStringLiteral("Doğum Günü"), QStringLiteral("Gezi"),    QStringLiteral("Parti"),
            QStringLiteral("Kutlama"),    QStringLiteral("Piknik"),  QStringLiteral("Sinema"),
            QStringLiteral("Tiyatro"),    QStringLiteral("Etkinlik"), QString()};
}

QStringList consentChoices() { return {Consented, QStringLiteral("Yok"), QStringLiteral("Beklemede"), QString()}; }

QStringList paidChoices() { return {QStringLiteral("Ödedi"), QStringLiteral("Ödemedi"), QString()}; }

EventLogic::EventLogic(db::Connection &conn, session::Prompt &prompt) : TrackedLogic(conn, prompt, eventTable()) {}

// SIRA is read through a double and then cut to a whole number, and a null one gives 0. Callers
// can therefore treat 0 as "no stored event", which is also how newParticipant reads it.
qint64 EventLogic::storedId() const
{
    if (state() == State::Insert || currentIndex() < 0)
        return 0;
    return static_cast<qint64>(value(QStringLiteral("SIRA")).toDouble());
}

QString EventLogic::check(const QVariantMap &row)
{
    // The base check goes first and its refusal is returned untouched, so the hours are looked at
    // only in a row that passed everything else.
    const QString refusal = TrackedLogic::check(row);
    if (!refusal.isEmpty())
        return refusal;
    // The hours are compared when the event lasts one day (or has no dates yet).
    const QVariant startDay = row.value(QStringLiteral("BASLANGICTARIHI"));
    const QVariant endDay = row.value(QStringLiteral("BITISTARIHI"));
    // A missing date counts as one day. An event from 10 May 20:00 to 12 May 09:00 passes because
    // the days differ, while the same hours within 10 May are refused.
    const bool oneDay = startDay.isNull() || endDay.isNull() || startDay.toDate() == endDay.toDate();
    const QVariant start = row.value(QStringLiteral("BASTIME"));
    const QVariant end = row.value(QStringLiteral("BITTIME"));
    // Both hours must be filled in for the comparison, and equal hours pass, since only an earlier
    // end is refused.
    if (oneDay && !start.isNull() && !end.isNull() && end.toTime() < start.toTime())
        return endBeforeStartMessage(QStringLiteral("Başlangıç Bitiş Saati"));
    return {};
}

void EventLogic::deleteExtras(const QVariantMap &row)
{
    // Removes the participants of the event in the given row, found by its SIRA, rather than those
    // of the event shown at the moment.
    connection().execute(QStringLiteral("DELETE FROM ORGANIZASYONDETAY WHERE SIRA = :PSIRA"),
                         {{QStringLiteral("PSIRA"), row.value(QStringLiteral("SIRA"))}});
}

ParticipantLogic::ParticipantLogic(db::Connection &conn, session::Prompt &prompt)
    : TrackedLogic(conn, prompt, participantTable())
{
}

void ParticipantLogic::setEvent(qint64 eventId)
{
    m_event = eventId;
    // Leaving the event posts what was typed; a row that cannot be stored is dropped, as the grid
    // follows the event either way.
    const QVariantMap params{{QStringLiteral("PSIRA"), eventId}};
    if (!setCondition(tracked().condition, params)) {
        // The refused row has to go before the second setCondition, or it would still be pending
        // and stand in the way again.
        discard();
        setCondition(tracked().condition, params);
    }
    // An event without participants has no row to move to.
    if (rowCount() > 0)
        last();
}

bool ParticipantLogic::newParticipant()
{
    // A participant row needs the id of a stored event in its SIRA. With 0 it would belong to no
    // event.
    if (m_event <= 0) {
        prompt().message(SaveEventFirstMessage);
        return false;
    }
    newRecord();
    // The state tells whether a new row was really started, so the caller gets true only when
    // there is one to fill in.
    return state() == State::Insert;
}

void ParticipantLogic::applyDefaults(QVariantMap &row)
{
    TrackedLogic::applyDefaults(row);
    // Ties the new row to the event shown. Without it the condition SIRA = :PSIRA would not find
    // the row again. It comes after the base defaults so that none of them can replace it.
    row.insert(QStringLiteral("SIRA"), m_event);
}

// The list is read on the first call and kept as long as this object lives, so student cards
// changed later do not appear in it. The returned reference ends with the object.
const ledger::Rows &ParticipantLogic::students()
{
    if (!m_students)
        m_students = ledger::studentPickList(connection());
    return *m_students;
}

// Copies the card's values into the current participant, replacing what was typed in these five
// columns. OZEL_KODU1 of the card supplies the parent's name. The row keeps its own copies, so a
// later change of the card does not reach it.
void ParticipantLogic::chooseStudent(const QVariantMap &student)
{
    setValue(QStringLiteral("OGRENCINO"), studentIdText(student.value(QStringLiteral("SIRA"))));
    setValue(QStringLiteral("ADSOYAD"), studentName(student));
    setValue(QStringLiteral("VELIADSOYAD"), student.value(QStringLiteral("OZEL_KODU1")));
    setValue(QStringLiteral("VELITEL"), student.value(QStringLiteral("EVCEP")));
    setValue(QStringLiteral("VELIADRES"), student.value(QStringLiteral("EVADRESI")));
}

}  // namespace tracking
