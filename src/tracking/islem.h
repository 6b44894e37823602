// The tracking table ISLEM: each record kind is a log of its own, numbered on its own, and the
// screens over it share the numbering, the defaults of a new row and the checks of typed texts.
#pragma once

#include "db/ids.h"
#include "shell/recordlogic.h"

#include <QList>
#include <QString>

namespace tracking {

inline const QString IncomingCalls = QStringLiteral("Gelen Telefon Görüşmesi");
inline const QString OutgoingCalls = QStringLiteral("Aranan Telefon Görüşmesi");
inline const QString DecisionBook = QStringLiteral("Toplantı Karar Defteri");
inline const QString Incoming = QStringLiteral("Giriş");
inline const QString Outgoing = QStringLiteral("Çıkış");

// SIRAKOD of a new row of `kind`: the highest of the kind plus one, or 1. Every kind shares one
// lock row, so two workstations adding rows at once get different numbers.
db::IdScope kindScope(const QString &kind);

// KART.SIRA as the text the tracking rows keep: KART.SIRA may come as a double from older files,
// and a row keeps "12", not "12.0".
QString studentIdText(const QVariant &sira);
// A card's first name and surname joined by a space.
QString studentName(const QVariantMap &student);

// False when `text` holds a character the Turkish code page (WIN1254) of the columns cannot keep.
bool fitsTurkishCodePage(const QString &text);

// A typed column with its caption and the length its column takes (0: a memo without limit).
struct TextRule {
    QString column;
    QString caption;
    int maxLength = 0;
};

// The refusal of the first rule `row` breaks (too long, or a letter the code page lacks), with
// its column in `refusedColumn`; empty when every text fits.
QString checkTexts(const QList<TextRule> &rules, const QVariantMap &row, QString &refusedColumn);

// A screen over the rows of one kind of ISLEM, in SIRAKOD order, that opens on the last row (or
// a new one when the kind has none).
class TrackingLogic : public shell::RecordLogic {
public:
    TrackingLogic(db::Connection &conn, session::Prompt &prompt, const QString &kind, const QString &direction,
                  const QString &savedMessage, QList<TextRule> rules);

    // Reads the kind's rows and shows the last, or starts a new row when there is none.
    void open();

    const QString &kind() const { return m_kind; }
    // The column whose text the last refused save complained about, or empty.
    const QString &refusedColumn() const { return m_refusedColumn; }

protected:
    void applyDefaults(QVariantMap &row) override;
    QString check(const QVariantMap &row) override;

private:
    QString m_kind;
    QString m_direction;
    QList<TextRule> m_rules;
    QString m_refusedColumn;
};

}  // namespace tracking
