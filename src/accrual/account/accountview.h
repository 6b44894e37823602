// The dialog of "Borç Ödenen Faiz Tahakkuk İşlemi": the student tab, the accrual date, the tool
// bar with its drop-downs and the read-only statement grid with its footer.
#pragma once

#include "accountlogic.h"
#include "documents.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace shell {
class FooterGrid;
class NullableDateEdit;
class RecordListModel;
class RecordToolBar;
struct ScreenContext;
}  // namespace shell

namespace accrual::account {

class AccountDialog : public QDialog {
    Q_OBJECT
public:
    AccountDialog(AccountLogic &logic, shell::ScreenContext &context, QWidget *parent = nullptr);

    shell::RecordToolBar *toolBar() const { return m_toolBar; }
    shell::NullableDateEdit *dateEdit() const { return m_date; }
    shell::FooterGrid *grid() const { return m_grid; }
    QLineEdit *field(const QString &column) const;

    // The commands, also for tests.
    void runSingle();
    void runBulk();
    void clearStatements();
    void preview(AccountDocument document);
    void mail(AccountDocument document);

private:
    bool takeDate();
    void refresh();
    reports::BuildContext buildContext() const;

    AccountLogic &m_logic;
    shell::ScreenContext &m_ctx;
    shell::RecordToolBar *m_toolBar;
    shell::NullableDateEdit *m_date;
    shell::FooterGrid *m_grid;
    shell::RecordListModel *m_model;
    QHash<QString, QLineEdit *> m_fields;
};

}  // namespace accrual::account
