// The books in the report catalogue: the cash book, the business ledger and its detailed and
// balance-book forms, the balance book and the six spreadsheet lists, each built from the
// captions of its screen's editors, for the screens and for `velmora-cli print`.
#pragma once

#include "businessledger.h"
#include "cashbook.h"
#include "spreadsheet.h"

#include "reports/catalogue.h"

namespace books::journals {

// The catalogue's names (their templates' names).
inline const QString CashBookReport = QStringLiteral("frmhesapdefteri_kasa_defteri");
inline const QString LedgerReport = QStringLiteral("frmisletmedefteri_isletme_defteri");
inline const QString DetailedLedgerReport = QStringLiteral("frmisletmedefteri_detayli_isletme_defteri");
inline const QString LedgerBalanceReport = QStringLiteral("frmisletmedefteri_bilanco_defteri");
inline const QString BalanceSheetReport = QStringLiteral("frmbilancohesap_bilanco_listesi");

// The captions the books' filters go by.
inline const QString DatesCaption = QStringLiteral("İşlem Tarihi");
inline const QString ClassCaption = QStringLiteral("Kat Sınıf");
inline const QString PaymentKindCaption = QStringLiteral("Ödeme Tipi");

void registerReports();

// The cash book screen's editors as catalogue filters, and back.
reports::Filters catalogueFilters(const CashBookFilters &filters);
CashBookFilters cashBookFilters(const reports::Filters &filters);

// The spreadsheet screen's editors as the catalogue filters of `arrangement` ("Sırala" only for
// the plain list), and back.
reports::Filters catalogueFilters(const SpreadsheetFilters &filters, ledger::StatementArrangement arrangement);
SpreadsheetFilters spreadsheetFilters(const reports::Filters &filters);

// The period of the ledger's and the balance book's two date editors as catalogue filters. Without
// the filter a book covers the period its screen opens on (01.01.2010 to the print date); with an
// end left empty it is refused with periodRefusal()'s message.
reports::Filters periodFilters(const QDate &from, const QDate &to);

}  // namespace books::journals
