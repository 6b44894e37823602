// "Öğrenci Kayıt Ekranı" (frmkart): the student card's widgets over StudentCardLogic.
#pragma once

#include "cardlogic.h"
#include "cardreports.h"
#include "childrows.h"
#include "shell/recordbinder.h"
#include "shell/recorddialog.h"
#include "shell/recordmodel.h"

#include <QDialog>
#include <QHash>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;

namespace shell {
class RecordToolBar;
struct ScreenContext;
}

namespace studentcard {


// One of the tabs "Geçirdiği Kazalar", "Kullandığı İlaçlar", "Gelişim Süreci".
class ChildTab : public QWidget {
    Q_OBJECT
public:
    ChildTab(db::Connection &conn, session::Prompt &prompt, ChildTable table, const QString &boxCaption,
             QList<shell::RecordListModel::Column> columns, QWidget *parent = nullptr);
    ChildRowsLogic &logic() { return m_logic; }
    shell::RecordBinder &binder() { return *m_binder; }
    shell::RecordToolBar *toolBar() const { return m_toolBar; }
    QTableView *grid() const { return m_grid; }
    // Adds an edit control for a column to the tab's edit box.
    void addField(const QString &caption, const QString &column, QWidget *editor);
    void follow(qint64 studentId);
    void refresh();

signals:
    void exitRequested();

private:
    void run(const std::function<void()> &command);
    session::Prompt &m_prompt;
    ChildRowsLogic m_logic;
    shell::RecordBinder *m_binder;
    shell::RecordListModel *m_model;
    shell::RecordToolBar *m_toolBar;
    QTableView *m_grid;
    QWidget *m_box;
};

class StudentCardDialog : public shell::RecordDialog {
    Q_OBJECT
public:
    explicit StudentCardDialog(shell::ScreenContext &context);
    ~StudentCardDialog() override;

    StudentCardLogic &logic() { return m_logic; }
    // A command of the tool bar or of the menus, by caption.
    QAction *action(const QString &caption) const;
    QWidget *field(const QString &column) const;
    QLabel *heading() const { return m_heading; }
    QLineEdit *nameSearch() const { return m_nameSearch; }
    QTabWidget *tabs() const { return m_tabs; }
    ChildTab *accidents() const { return m_accidents; }
    ChildTab *medicines() const { return m_medicines; }
    ChildTab *development() const { return m_development; }

    // Shows the card as the logic has it now.
    void refresh();

protected:
    void reject() override;
    // The heading and the child tabs follow the card's current student.
    void currentShown() override;

private:
    StudentCardDialog(shell::ScreenContext &context, std::unique_ptr<StudentCardLogic> logic);
    QAction *addAction(const QString &caption, const std::function<void()> &run);
    QWidget *buildGeneralTab();
    QWidget *buildPersonalTab();
    void searchStudent();
    void handOver(Handover kind);
    void openDefinition(const QString &screen);
    void showClassTree();
    void fillGroups();
    void openList(int mode);
    void openDocument(const QString &fileName);
    void print(CardReport kind);
    void focusNumber();

    shell::ScreenContext &m_ctx;
    std::unique_ptr<StudentCardLogic> m_ownLogic;
    StudentCardLogic &m_logic;
    shell::RecordBinder *m_binder;
    QHash<QString, QAction *> m_actions;
    QLabel *m_heading = nullptr;
    QLabel *m_state = nullptr;
    QLineEdit *m_nameSearch = nullptr;
    QComboBox *m_groups = nullptr;
    QTabWidget *m_tabs = nullptr;
    ChildTab *m_accidents = nullptr;
    ChildTab *m_medicines = nullptr;
    ChildTab *m_development = nullptr;
};

}  // namespace studentcard
