// The daily tracking screens over tables of their own: "Demirbaş İşlemleri", the shuttle, the
// menus and the events.
#pragma once

#include "assets.h"
#include "shuttle.h"
#include "events.h"
#include "meals.h"
#include "shell/queryscreen.h"
#include "shell/recorddialog.h"

#include <memory>

class QLineEdit;
class QTableView;
class QTabWidget;

namespace shell {
struct ScreenContext;
}

namespace tracking {

// A drop-down of `rows` showing `columns` under `captions`; the chosen row, or -1.
int pickRow(const ledger::Rows &rows, const QStringList &columns, const QStringList &captions, const QString &title,
            QWidget *parent);

class AssetDialog : public shell::RecordDialog {
    Q_OBJECT
public:
    explicit AssetDialog(shell::ScreenContext &context);
    AssetLogic &logic() { return *m_logic; }
    void pickCard();
    void chooseCard(int row);
    bool print();

protected:
    void currentShown() override;

private:
    AssetDialog(shell::ScreenContext &context, std::unique_ptr<AssetLogic> logic);
    shell::ScreenContext &m_context;
    std::unique_ptr<AssetLogic> m_logic;
};

class ShuttleDialog : public shell::RecordDialog {
    Q_OBJECT
public:
    explicit ShuttleDialog(shell::ScreenContext &context);
    ShuttleLogic &logic() { return *m_logic; }
    void pickStudent();
    void chooseStudent(int row);
    // A "Servis Raporları" command: "Servis Sorgula" for the list of `report`.
    void openQuery(ShuttleReport report);

protected:
    void currentShown() override;

private:
    ShuttleDialog(shell::ScreenContext &context, std::unique_ptr<ShuttleLogic> logic);
    shell::ScreenContext &m_context;
    std::unique_ptr<ShuttleLogic> m_logic;
};

// "Servis Sorgula", opened for the list of the session's ReportMode.
class ShuttleQueryDialog : public shell::QueryDialog {
    Q_OBJECT
public:
    ShuttleQueryDialog(shell::ScreenContext &context, ShuttleReport report);
    ShuttleFilters filters() const;
    QLineEdit *routeEdit() const { return m_route; }
    QLineEdit *driverEdit() const { return m_driver; }
    // Builds and previews the list: true when the preview was shown.
    bool runReport() override;

private:
    shell::ScreenContext &m_context;
    ShuttleReport m_report;
    QLineEdit *m_route;
    QLineEdit *m_driver;
};

class EventDialog : public shell::RecordDialog {
    Q_OBJECT
public:
    explicit EventDialog(shell::ScreenContext &context);
    EventLogic &logic() { return *m_logic; }
    ParticipantLogic &participants() { return m_participants; }
    QTableView *participantGrid() const { return m_grid; }
    shell::RecordToolBar *participantBar() const { return m_bar; }
    // The drop-down of "Öğrenci No" for the current participant.
    void pickStudent();
    void chooseStudent(int row);
    // "Organizasyon Listesi" / "Organizasyon Formu".
    bool print();

protected:
    void currentShown() override;

private:
    EventDialog(shell::ScreenContext &context, std::unique_ptr<EventLogic> logic);
    void showParticipants();
    void runParticipants(const std::function<void()> &command);
    shell::ScreenContext &m_context;
    std::unique_ptr<EventLogic> m_logic;
    ParticipantLogic m_participants;
    shell::RecordListModel *m_model;
    shell::RecordToolBar *m_bar;
    QTableView *m_grid;
    QLineEdit *m_start;
    QLineEdit *m_end;
};

class WeeklyMenuDialog : public shell::RecordDialog {
    Q_OBJECT
public:
    explicit WeeklyMenuDialog(shell::ScreenContext &context);
    WeeklyMenuLogic &logic() { return *m_logic; }
    QTabWidget *days() const { return m_days; }
    // "Haftalık Yemek Listesi".
    bool print();

protected:
    void currentShown() override;

private:
    WeeklyMenuDialog(shell::ScreenContext &context, std::unique_ptr<WeeklyMenuLogic> logic);
    shell::ScreenContext &m_context;
    std::unique_ptr<WeeklyMenuLogic> m_logic;
    QTabWidget *m_days;
};

class MonthlyMenuDialog : public shell::RecordDialog {
    Q_OBJECT
public:
    explicit MonthlyMenuDialog(shell::ScreenContext &context);
    MonthlyMenuLogic &logic() { return *m_logic; }
    // "Aylık Yemek Listesi".
    bool print();

protected:
    void currentShown() override;

private:
    MonthlyMenuDialog(shell::ScreenContext &context, std::unique_ptr<MonthlyMenuLogic> logic);
    shell::ScreenContext &m_context;
    std::unique_ptr<MonthlyMenuLogic> m_logic;
};

}  // namespace tracking
