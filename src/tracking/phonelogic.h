// "Telefon Görüşmesi": the log of incoming or outgoing calls, one ISLEM kind each, and the
// query of "Telefon Rapor Listesi".
#pragma once

#include "islem.h"
#include "ledger/rows.h"

#include <QDate>
#include <optional>

namespace tracking {

inline const QString PhoneSavedMessage = QStringLiteral("Bilgileri Kayıt Edildi");

class PhoneCallLogic : public TrackingLogic {
public:
    PhoneCallLogic(db::Connection &conn, session::Prompt &prompt, const QString &kind, const QString &direction);

    // "Telefon Görüşmesi " with the kind.
    QString title() const;
    // The drop-down's students (SIRA, CARIKODU, TCKIMLIKNO, ADI, SOYADI, GRUBU, OZEL_KODU1).
    const ledger::Rows &students();
    // A student chosen from the drop-down: the call takes the card's internal id, group, names
    // and the parent's name.
    void chooseStudent(const QVariantMap &student);

private:
    std::optional<ledger::Rows> m_students;
};

// "Sıralama Şekli" of the list screen.
QStringList phoneOrderNames();  // "İşlem Tarihine Göre Sırala", "Öğrenci Ad ve Soyadına Göre Sırala"

struct PhoneListFilters {
    QDate from;    // a period only when both ends are dates
    QDate to;
    QString kind;  // "Görüşme": empty lists every ISLEM kind
    int order = 0; // an index of phoneOrderNames(); any other value leaves the rows unordered
};

// The select of "TELEFON GÖRÜŞME LİSTESİ", with the filters as bound parameters.
struct PhoneListQuery {
    QString sql;
    QVariantMap params;
};
PhoneListQuery phoneListQuery(const PhoneListFilters &filters);
ledger::Rows phoneListRows(db::Connection &conn, const PhoneListFilters &filters);

}  // namespace tracking
