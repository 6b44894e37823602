// The card's prints as reports of the report layer: each template with the student's datasets.
#pragma once

#include "reports/catalogue.h"
#include "reports/report.h"

#include <QList>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace studentcard {

enum class CardReport {
    InfoCard,              // "ÖĞRENCİ BİLGİ KARTI"
    PersonalForm,          // "ÖĞRENCİ KİŞİSEL BİLGİ FORMU"
    Accidents,             // "GEÇİRDİĞİ KAZA LİSTESİ"
    Medicines,             // "ÖĞRENCİ İLAÇ LİSTESİ"
    Development,           // "ÖĞRENCİ GELİŞİM TABLOSU"
    Statement,             // "Cari Hesap Ekstresi"
    PaymentReport,         // "ÖDEME RAPORU"
    FamilyForm,            // "Aile Katılım Soru Formu"
    ApplicationForm,       // the application form
    ParentContract,        // "SÖZLEŞME"
    RegistrationContract,  // the registration contract
};

QList<CardReport> allCardReports();
// The template's name: the screen's and the report's.
QString templateName(CardReport kind);

// The report with the datasets "kart" (the student), "okul" (the school) and the report's own
// rows; nothing when the template cannot be read (the reason in `error`).
std::optional<reports::Report> cardReport(db::Connection &conn, const QString &dataFolder, CardReport kind, qint64 studentId,
                                          const QString &schoolCode, QString *error);

// The card's prints in the report catalogue, named after their templates; the student is the
// session's CurrentStudentId, the school the context's (the card's own KOOPID on the screen).
void registerReports();
inline const QString StudentFilter = QStringLiteral("CurrentStudentId");

}  // namespace studentcard
