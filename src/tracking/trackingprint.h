// The printouts of the tracking screens in the report catalogue: the phone list, one page of the
// decision book, the shuttle lists, the menus, the event form and the list of fixed assets.
#pragma once

#include "phonelogic.h"
#include "shuttle.h"
#include "events.h"
#include "meals.h"
#include "reports/catalogue.h"

namespace tracking {

inline const QString PhoneListReport = QStringLiteral("frmraportelefon_telefon_gorusme_listesi");
inline const QString DecisionReport = QStringLiteral("frmkarar_karar_defteri");
inline const QString EventFormReport = QStringLiteral("frmorganizasyon_organizasyon_takip_islemi");
inline const QString WeeklyMenuReport = QStringLiteral("frmyemek_haftalik_yemek_listesi");
inline const QString MonthlyMenuReport = QStringLiteral("frmaylikyemek_aylik_yemek_listesi");
inline const QString AssetListReport = QStringLiteral("frmdem_demirbas_listesi");
// The four lists of "Servis Sorgula", by ReportMode 1 to 4.
QString shuttleReportName(ShuttleReport report);

// Filters of the phone list, by the list screen's captions.
inline const QString PeriodFilter = QStringLiteral("İşlem Tarihi");
inline const QString KindFilter = QStringLiteral("Görüşme");
inline const QString OrderFilter = QStringLiteral("Sıralama Şekli");
// Filters of the shuttle lists, by the query screen's captions.
inline const QString RouteFilter = QStringLiteral("Güzergah");
inline const QString DriverFilter = QStringLiteral("Şöför Adı Soyadı");
// The event of the form.
inline const QString EventFilter = QStringLiteral("Sıra");
// The weekly menu and the event of their printouts.
inline const QString MenuFilter = QStringLiteral("Sıra");
// Filters of the decision page: the kind the screen was opened for and the decision's number.
inline const QString OperationKindFilter = QStringLiteral("OperationKind");
inline const QString DecisionNoFilter = QStringLiteral("Sıra");

inline const QString NoCallMessage = QStringLiteral("Seçilen bilgilere uyan telefon görüşmesi bulunamadı.");
inline const QString NoShuttleMessage = QStringLiteral("Seçilen bilgilere uyan servis kaydı bulunamadı.");
inline const QString NoEventMessage = QStringLiteral("Yazdırılacak organizasyon bulunamadı; önce organizasyonu kaydediniz.");
inline const QString NoMenuMessage = QStringLiteral("Yazdırılacak yemek listesi bulunamadı; önce listeyi kaydediniz.");
inline const QString NoAssetMessage = QStringLiteral("Yazdırılacak demirbaş kaydı bulunamadı.");
inline const QString NoDecisionMessage = QStringLiteral("Yazdırılacak karar bulunamadı; önce kararı kaydediniz.");

reports::Filters phoneListFilters(const PhoneListFilters &filters);
reports::Filters shuttleFilters(const ShuttleFilters &filters);
reports::Filters eventFilters(qint64 eventId);
reports::Filters menuFilters(qint64 menuId);
reports::Filters decisionFilters(const QString &kind, qint64 number);

void registerReports();

}  // namespace tracking
