// "Demirbaş İşlemleri": the school's inventory of fixed assets (DEMIRBAS), each item assigned to a
// card or to none.
#pragma once

#include "records.h"
#include "ledger/rows.h"

#include <optional>

namespace tracking {

inline const QString AssetsScreen = QStringLiteral("Demirbaş İşlemleri");
inline const QString AssetKind = QStringLiteral("Demirbaş İşlemi");

class AssetLogic : public TrackedLogic {
public:
    AssetLogic(db::Connection &conn, session::Prompt &prompt);

    // The "Daire No" drop-down: every card by CARIKODU.
    const ledger::Rows &cards();
    // A card chosen from the drop-down: the item takes the card's id, number and name.
    void chooseCard(const QVariantMap &card);

private:
    std::optional<ledger::Rows> m_cards;
};

}  // namespace tracking
