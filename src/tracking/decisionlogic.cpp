#include "decisionlogic.h"

namespace tracking {

namespace {

QList<TextRule> decisionRules()
{
    // The order matters when several texts are wrong, as the first broken rule is the one
    // reported. The 0 of KONU lifts the length limit, not the code page check.
    return {{QStringLiteral("ACIKLAMA"), QStringLiteral("Karar No"), 100},
            {QStringLiteral("KURUMAD"), QStringLiteral("Nereye Gönderildi"), 100},
            {MembersColumn, QStringLiteral("Azaların Adı ve Soyadı"), 80},
            {SubjectColumn, QStringLiteral("Toplantı Konusu"), 100},
            {QStringLiteral("ADRES"), QStringLiteral("Toplantı Gündemi"), 100},
            {QStringLiteral("TUR1"), QStringLiteral("Toplantı Tipi"), 80},
            {QStringLiteral("TUR2"), QStringLiteral("Toplantının Durumu"), 80},
            {QStringLiteral("KONU"), QStringLiteral("Toplantı Kararları"), 0}};
}

}  // namespace

QStringList meetingTypes()
{
    return {QStringLiteral("Haftalık Yönetim Kurulu Toplantısı"), QStringLiteral("Aylık Yönetim Kurulu Toplantısı"),
            QStringLiteral("Yıllık Yönetim Kurulu Toplantısı"), QStringLiteral("Olağanüstü Yönetim Kurulu Toplantısı"),
            QStringLiteral("Diğer")};
}

QStringList meetingStates()
{
    return {QStringLiteral("Hazırlık Aşamasında"), QStringLiteral("Toplantı Yapıldı"), QStringLiteral("İptal Edildi"), QString()};
}

DecisionLogic::DecisionLogic(db::Connection &conn, session::Prompt &prompt, const QString &kind, const QString &direction)
    : TrackingLogic(conn, prompt, kind, direction, DecisionSavedMessage, decisionRules())
{
}

QVariant DecisionLogic::value(const QString &column) const
{
    const QVariant v = TrackingLogic::value(column);
    // A new decision is left out, or the names typed as members would show up as its subject. Only
    // a null subject falls back; an empty but non-null text is shown as it is.
    if (column == SubjectColumn && v.isNull() && state() != State::Insert)
        return TrackingLogic::value(MembersColumn);
    return v;
}

}  // namespace tracking
