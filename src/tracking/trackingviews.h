// The tracking screens: "Telefon Görüşmesi", its list screen "Telefon Rapor Listesi" and
// "Toplantı Karar Defteri".
#pragma once

#include "decisionlogic.h"
#include "phonelogic.h"
#include "reports/catalogue.h"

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

class PhoneCallDialog : public QDialog {
    Q_OBJECT
public:
    explicit PhoneCallDialog(shell::ScreenContext &context);
    PhoneCallLogic &logic() { return m_logic; }
    shell::RecordToolBar *toolBar() const { return m_toolBar; }
    QTableView *list() const { return m_list; }
    // The drop-down of "Öğr. Adı Soyadı"; the chosen student goes into the call.
    void pickStudent();
    void chooseStudent(int row);
    void openList();

private:
    void showCurrent();
    shell::ScreenContext &m_context;
    PhoneCallLogic m_logic;
    shell::RecordBinder *m_binder;
    shell::RecordToolBar *m_toolBar;
    shell::RecordListModel *m_model;
    QTableView *m_list;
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

class DecisionDialog : public QDialog {
    Q_OBJECT
public:
    explicit DecisionDialog(shell::ScreenContext &context);
    DecisionLogic &logic() { return m_logic; }
    shell::RecordToolBar *toolBar() const { return m_toolBar; }
    QTabWidget *tabs() const { return m_tabs; }
    QTextEdit *decisionEditor() const { return m_text; }
    // "Karar Defteri Yazdır".
    bool print();

private:
    void showCurrent();
    shell::ScreenContext &m_context;
    DecisionLogic m_logic;
    shell::RecordBinder *m_binder;
    shell::RecordToolBar *m_toolBar;
    shell::RecordListModel *m_model;
    QTableView *m_list;
    QTabWidget *m_tabs;
    QTextEdit *m_text;
};

}  // namespace tracking
