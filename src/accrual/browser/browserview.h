// The dialogs of the school-wide browsers over their logic.
#pragma once

#include "browser.h"
#include "searchscreen.h"
#include "statusbrowser.h"

namespace accrual::browser {

// "Borç Ödenen Tahakkuk Ekranı".
class StatementBrowserDialog : public SearchScreen {
    Q_OBJECT
public:
    StatementBrowserDialog(shell::ScreenContext &context, StatementBrowserLogic &logic);
    ledger::StatementSearch searchFields() const;
    std::optional<ledger::StatementSort> chosenSort() const;
    // "Tahakkuk Listesi", "... İngilizce", "Kullanıcı Adına Göre Liste" of "Raporlar".
    void print(BrowserReport report);

protected:
    void showListed() override;

private:
    StatementBrowserLogic &m_logic;
    shell::NullableDateEdit *m_from = nullptr;
    shell::NullableDateEdit *m_to = nullptr;
};

// "Borç Ödenen Durum Ekranı".
class StatusBrowserDialog : public SearchScreen {
    Q_OBJECT
public:
    StatusBrowserDialog(shell::ScreenContext &context, StatusBrowserLogic &logic);
    StatusFields fields() const;
    // The six lists of "Raporlar"; the list's own box is ticked first and stays ticked.
    void print(StatusReport report);

protected:
    void showListed() override;

private:
    StatusBrowserLogic &m_logic;
};

// "Yıllık Bilanço": the search of the yearly book; "Filtrele" prints it and closes the screen.
class YearlyBookDialog : public SearchScreen {
    Q_OBJECT
public:
    YearlyBookDialog(shell::ScreenContext &context, const YearlyPickers &pickers);
    YearlyFields fields() const;
    // True when the book was shown (the screen then closes).
    bool print();
};

}  // namespace accrual::browser
