// The window "Gelir Gider Kasa Defteri": the dates, the class and the payment kind, and
// "Kasa Defteri Oluştur", which previews the cash book and closes the window.
#pragma once

#include "bookdialog.h"
#include "cashbook.h"

class QComboBox;

namespace books::journals {

class CashBookDialog : public BookDialog {
    Q_OBJECT
public:
    // `today`: the daily cash book, with both dates on today.
    CashBookDialog(shell::ScreenContext &context, bool today);

    CashBookFilters filters() const;
    shell::NullableDateEdit *date(int i) const { return m_date[i]; }
    QComboBox *classBox() const { return m_class; }
    QComboBox *paymentKindBox() const { return m_kind; }
    // "Kasa Defteri Oluştur": true when the preview was shown (the window then closes).
    bool build();

private:
    shell::NullableDateEdit *m_date[2] = {};
    QComboBox *m_class = nullptr;
    QComboBox *m_kind = nullptr;
};

}  // namespace books::journals
