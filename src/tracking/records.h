// The tracking screens over tables of their own (shuttle, meals, events, fixed assets): a row id
// by the "largest plus one" rule, the defaults of a new row, and the checks of typed values.
#pragma once

#include "islem.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace tracking {

inline const QString InfoSavedMessage = QStringLiteral("Bilgileri Kayıt Edildi");

// A typed column that is not free text: the editor gives text, the row keeps the value.
struct ValueRule {
    enum class Kind { Whole, Money, Time };
    QString column;
    QString caption;
    Kind kind;
};

// A pair of columns whose end may not come before its start (dates or times).
struct RangeRule {
    QString start;
    QString end;
    QString caption;
};

struct TrackedTable {
    QString table;
    QString keyColumn = QStringLiteral("SIRA");
    shell::RecordVariant variant = shell::RecordVariant::Card;
    QString savedMessage;
    QVariantMap defaults;     // values of every new row
    QStringList todayColumns; // dates a new row starts at today
    QList<TextRule> texts;
    QList<ValueRule> values;
    QList<RangeRule> ranges;
    QString condition = {};   // which rows the screen shows, or empty for all
    QVariantMap params = {};
};

// "Bitiş ... başlangıçtan önce olamaz." and the other refusals name the field by its caption.
QString notANumberMessage(const QString &caption, const QString &text);
QString notATimeMessage(const QString &caption, const QString &text);
QString endBeforeStartMessage(const QString &caption);

// Reads "9:30", "09.30" or "0930"; an invalid QTime for anything else.
QTime parseTypedTime(const QString &text);

class TrackedLogic : public shell::RecordLogic {
public:
    TrackedLogic(db::Connection &conn, session::Prompt &prompt, TrackedTable table);

    // Reads the rows and shows the last, or starts a new row when there is none.
    void open();
    // The column the last refused save complained about, or empty.
    const QString &refusedColumn() const { return m_refusedColumn; }
    const TrackedTable &tracked() const { return m_tracked; }

protected:
    void applyDefaults(QVariantMap &row) override;
    QString check(const QVariantMap &row) override;
    QVariant normalise(const QString &column, const QVariant &value) const override;

private:
    TrackedTable m_tracked;
    QString m_refusedColumn;
};

}  // namespace tracking
