// The printouts of the tracking screens in the report catalogue: the phone list and one page of
// the decision book.
#pragma once

#include "phonelogic.h"
#include "reports/catalogue.h"

namespace tracking {

inline const QString PhoneListReport = QStringLiteral("frmraportelefon_telefon_gorusme_listesi");
inline const QString DecisionReport = QStringLiteral("frmkarar_karar_defteri");

// Filters of the phone list, by the list screen's captions.
inline const QString PeriodFilter = QStringLiteral("İşlem Tarihi");
inline const QString KindFilter = QStringLiteral("Görüşme");
inline const QString OrderFilter = QStringLiteral("Sıralama Şekli");
// Filters of the decision page: the kind the screen was opened for and the decision's number.
inline const QString OperationKindFilter = QStringLiteral("OperationKind");
inline const QString DecisionNoFilter = QStringLiteral("Sıra");

inline const QString NoCallMessage = QStringLiteral("Seçilen bilgilere uyan telefon görüşmesi bulunamadı.");
inline const QString NoDecisionMessage = QStringLiteral("Yazdırılacak karar bulunamadı; önce kararı kaydediniz.");

reports::Filters phoneListFilters(const PhoneListFilters &filters);
reports::Filters decisionFilters(const QString &kind, qint64 number);

void registerReports();

}  // namespace tracking
