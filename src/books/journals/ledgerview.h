// The period screens: "İşletme Defteri Hazırla" (the ledger, the detailed ledger and the ledger
// titled as a balance book, from its "Rapor Hazırla" menu) and "Bilanço Hesap Sorgula" (the
// balance book). Each previews its book for the two dates and closes when the preview closes.
#pragma once

#include "bookdialog.h"

namespace books::journals {

class PeriodBookDialog : public BookDialog {
    Q_OBJECT
public:
    enum class Screen { BusinessLedger, BalanceBook };
    PeriodBookDialog(shell::ScreenContext &context, Screen screen);

    shell::NullableDateEdit *date(int i) const { return m_date[i]; }
    // Prints the book `reportName` (a catalogue name) for the dates; true when its preview was
    // shown (the window then closes). An empty or wrong date is told and nothing is shown.
    bool print(const QString &reportName);

private:
    shell::NullableDateEdit *m_date[2] = {};
};

}  // namespace books::journals
