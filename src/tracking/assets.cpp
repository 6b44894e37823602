/*
 * Describes the DEMIRBAS table to TrackedLogic, which works from that description, and adds the
 * link from an item to a card. The caller shows the rows of cards(), and the row picked goes to
 * chooseCard(), which fills the three card columns of the current record together.
 */
#include "assets.h"

#include "ledger/students.h"

namespace tracking {

namespace {

TrackedTable assetTable()
{
    TrackedTable t;
    t.table = QStringLiteral("DEMIRBAS");
    t.keyColumn = QStringLiteral("SIRAKODU");
    // New commits nothing; Save posts and commits without a message.
    t.variant = shell::RecordVariant::Plain;
    t.defaults = {{QStringLiteral("ISLEMAD"), AssetKind}};
    t.todayColumns = {QStringLiteral("ALISTARIHI")};
    t.texts = {{QStringLiteral("ADI"), QStringLiteral("Demirbaş Adı"), 50},
               {QStringLiteral("CINSI"), QStringLiteral("Cinsi"), 50},
               {QStringLiteral("ZIMMETLI"), QStringLiteral("Zimmetleyen"), 50},
               {QStringLiteral("SERINO"), QStringLiteral("Seri No"), 30},
               {QStringLiteral("BELGENO"), QStringLiteral("Belge No"), 40},
               {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 50}};
    t.values = {{QStringLiteral("ADEDI"), QStringLiteral("Adedi"), ValueRule::Kind::Whole},
                {QStringLiteral("TUTARI"), QStringLiteral("Tutarı"), ValueRule::Kind::Money}};
    return t;
}

}  // namespace

AssetLogic::AssetLogic(db::Connection &conn, session::Prompt &prompt) : TrackedLogic(conn, prompt, assetTable()) {}

const ledger::Rows &AssetLogic::cards()
{
    // Read on first use and then kept as long as this object lives, so a row number picked from
    // the list still fits on a later call.
    if (!m_cards)
        m_cards = ledger::studentPickList(connection());
    return *m_cards;
}

void AssetLogic::chooseCard(const QVariantMap &card)
{
    // The id goes through double, so 12.0 becomes 12 and a missing value becomes 0.
    setValue(QStringLiteral("ISNO"), static_cast<qint64>(card.value(QStringLiteral("SIRA")).toDouble()));
    setValue(QStringLiteral("ISCARIKODU"), studentIdText(card.value(QStringLiteral("CARIKODU"))));
    setValue(QStringLiteral("ISUNVANI"), studentName(card));
}

}  // namespace tracking
