// The tracking screens: "Telefon Görüşmesi", its list screen "Telefon Rapor Listesi" and
// "Toplantı Karar Defteri".
#pragma once

#include "decisionlogic.h"
#include "phonelogic.h"
#include "reports/catalogue.h"
#include "shell/recorddialog.h"

#include <memory>

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QTabWidget;
class QTextEdit;

namespace shell {
struct ScreenContext;
class NullableDateEdit;
class RecordBinder;
class RecordListModel;
class RecordToolBar;
}

namespace tracking {

class PhoneCallDialog : public shell::RecordDialog {
    Q_OBJECT
public:
    explicit PhoneCallDialog(shell::ScreenContext &context);
    PhoneCallLogic &logic() { return *m_logic; }
    QTableView *list() const { return grid(); }
    // The drop-down of "Öğr. Adı Soyadı"; the chosen student goes into the call.
    void pickStudent();
    void chooseStudent(int row);
    void openList();

protected:
    void currentShown() override;

private:
    PhoneCallDialog(shell::ScreenContext &context, std::unique_ptr<PhoneCallLogic> logic);
    shell::ScreenContext &m_context;
    std::unique_ptr<PhoneCallLogic> m_logic;
};

// "Telefon Rapor Listesi".
class PhoneListDialog : public QDialog {
    Q_OBJECT
public:
    PhoneListDialog(shell::ScreenContext &context, const QString &kind);
    PhoneListFilters filters() const;
    shell::NullableDateEdit *dateFrom() const { return m_from; }
    shell::NullableDateEdit *dateTo() const { return m_to; }
    QComboBox *kindBox() const { return m_kind; }
    QComboBox *orderBox() const { return m_order; }
    // "Rapor Al": true when the preview was shown (the screen then closes).
    bool runReport();

private:
    shell::ScreenContext &m_context;
    shell::NullableDateEdit *m_from;
    shell::NullableDateEdit *m_to;
    QComboBox *m_kind;
    QComboBox *m_order;
};

class DecisionDialog : public shell::RecordDialog {
    Q_OBJECT
public:
    explicit DecisionDialog(shell::ScreenContext &context);
    DecisionLogic &logic() { return *m_logic; }
    QTabWidget *tabs() const { return m_tabs; }
    QTextEdit *decisionEditor() const { return m_text; }
    // "Karar Defteri Yazdır".
    bool print();

protected:
    void currentShown() override;

private:
    DecisionDialog(shell::ScreenContext &context, std::unique_ptr<DecisionLogic> logic);
    shell::ScreenContext &m_context;
    std::unique_ptr<DecisionLogic> m_logic;
    QTabWidget *m_tabs;
    QTextEdit *m_text;
};

}  // namespace tracking
