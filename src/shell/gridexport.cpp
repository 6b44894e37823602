/*
 * Adds a context menu to the application's table views that writes the grid to an Excel or CSV
 * file. GridMenuHook catches the event and shows the menu, whose commands lead to runExport; that
 * asks for a file and calls exportGrid, which passes the shown columns and texts to exportTable.
 * The last folder used and the two dialog functions are shared by all exports. installGridExport
 * has to be called once for the menu to appear by itself; a table with its own menu calls
 * addGridExportCommands.
 */
#include "gridexport.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QIdentityProxyModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <memory>

namespace shell {

namespace {

// Long enough that a short list is written before a progress window could appear.
constexpr int ProgressFromRows = 2000;

// Returned by reference so that runExport and setGridExportFolder can write to it; it starts as
// the home folder.
QString &rememberedFolder()
{
    static QString folder = QDir::homePath();
    return folder;
}

QString suggestedName(QTableView *view, const QString &suffix)
{
    // Characters that Windows forbids in file names become spaces, and simplified() then joins
    // runs of them: the title "Gelir / Gider" gives "Gelir Gider.xlsx". A window without a title
    // gives "Liste.xlsx".
    QString title = view->window()->windowTitle().trimmed();
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        title.replace(c, QLatin1Char(' '));
    if (title.isEmpty())
        title = QStringLiteral("Liste");
    return QDir(rememberedFolder()).filePath(title.simplified() + QLatin1Char('.') + suffix);
}

void runExport(QTableView *view, TableFormat format)
{
    const bool xlsx = format == TableFormat::Xlsx;
    const QString suffix = xlsx ? QStringLiteral("xlsx") : QStringLiteral("csv");
    QString file = gridExportDialogs().chooseFile(
        view->window(), xlsx ? QStringLiteral("Excel'e Aktar") : QStringLiteral("CSV Olarak Kaydet"),
        suggestedName(view, suffix), xlsx ? QStringLiteral("Excel Dosyası (*.xlsx)") : QStringLiteral("CSV Dosyası (*.csv)"));
    if (file.isEmpty())
        return;
    // An ending in other case is kept, while a different one is added to: "liste.XLSX" stays,
    // "liste.csv" becomes "liste.csv.xlsx" for an Excel export.
    if (QFileInfo(file).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        file += QLatin1Char('.') + suffix;
    rememberedFolder() = QFileInfo(file).absolutePath();
    // exportGrid reports a failure itself, so only success is told here, and a cancelled export
    // ends without a message. The path is filled in last so that a "%1" inside it is not taken for
    // a place to fill.
    const TableExportResult r = exportGrid(view, format, file);
    if (r.written)
        gridExportDialogs().tell(view->window(),
                                 QStringLiteral("%1 satır \"%2\" dosyasına aktarıldı.")
                                     .arg(r.rows)
                                     .arg(QDir::toNativeSeparators(file)),
                                 false);
}

// The table a context-menu event is for (the table itself from the keyboard, its viewport from
// the mouse). A calendar's day table is no grid of ours.
QTableView *tableOf(QObject *watched)
{
    // A mouse event arrives at the viewport, whose parent is the table; comparing with viewport()
    // keeps out other children of the table, such as its headers.
    auto *view = qobject_cast<QTableView *>(watched);
    if (!view)
        if (auto *parent = qobject_cast<QTableView *>(watched->parent()); parent && parent->viewport() == watched)
            view = parent;
    if (!view)
        return nullptr;
    for (QWidget *w = view->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<QCalendarWidget *>(w))
            return nullptr;
    return view;
}

// The application-wide hook: sees a table's context-menu event before the table does.
class GridMenuHook : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ContextMenu)
            return false;
        QTableView *view = tableOf(watched);
        // A table with a menu of its own keeps it (and adds the commands there itself).
        if (!view || !view->model() || view->contextMenuPolicy() != Qt::DefaultContextMenu ||
            view->viewport()->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        auto *e = static_cast<QContextMenuEvent *>(event);
        QPoint at = e->globalPos();
        // From the keyboard the menu opens at the middle of the current cell. Without a current
        // cell the rectangle is invalid, and a point just inside the viewport's corner is used.
        if (e->reason() == QContextMenuEvent::Keyboard) {
            const QRect cell = view->visualRect(view->currentIndex());
            at = view->viewport()->mapToGlobal(cell.isValid() ? cell.center() : QPoint(8, 8));
        }
        QMenu menu(view);
        addGridExportCommands(&menu, view);
        menu.exec(at);
        // The event ends here, so the table does not handle it as well.
        return true;
    }
};

// The cells as the grid shows them: a column whose delegate shows its text as another one (the
// days left of a birth date) is written as shown.
class ShownTexts : public QIdentityProxyModel {
public:
    // Keeps a plain pointer, so the view must outlive this object; exportGrid holds it only for
    // one call.
    explicit ShownTexts(const QTableView *view) : m_view(view) {}
    QVariant data(const QModelIndex &index, int role) const override
    {
        const QVariant v = QIdentityProxyModel::data(index, role);
        // Numbers and dates pass through with their own type; only display strings are put through
        // the delegate.
        if (role != Qt::DisplayRole || v.typeId() != QMetaType::QString)
            return v;
        const auto *delegate = qobject_cast<const QStyledItemDelegate *>(m_view->itemDelegateForColumn(index.column()));
        if (!delegate)
            return v;
        QString shown = delegate->displayText(v, m_view->locale());
        // The standard displayText turns line breaks into line separators. Turning them back keeps
        // "a\nb" as it was, so a delegate that changes nothing gives the model's value.
        shown.replace(QChar::LineSeparator, QLatin1Char('\n'));
        return shown == v.toString() ? v : QVariant(shown);
    }

private:
    const QTableView *m_view;
};

}  // namespace

GridExportDialogs &gridExportDialogs()
{
    // The reference is not const, so a caller can replace either function, and later exports then
    // use the replacement.
    static GridExportDialogs dialogs{
        [](QWidget *parent, const QString &title, const QString &suggested, const QString &filter) {
            return QFileDialog::getSaveFileName(parent, title, suggested, filter);
        },
        [](QWidget *parent, const QString &message, bool error) {
            if (error)
                QMessageBox::warning(parent, QApplication::applicationDisplayName(), message);
            else
                QMessageBox::information(parent, QApplication::applicationDisplayName(), message);
        }};
    return dialogs;
}

// Returns model column numbers in the order seen on screen: with columns 0, 1, 2, the last dragged
// to the front and 1 hidden, the result is 2, 0.
QList<int> shownColumns(const QTableView *view)
{
    QList<int> columns;
    const QHeaderView *header = view->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // A column without a heading holds a cell button, not data.
        if (logical >= 0 && !header->isSectionHidden(logical) &&
            !header->model()->headerData(logical, Qt::Horizontal).toString().isEmpty())
            columns.append(logical);
    }
    return columns;
}

TableExportResult exportGrid(QTableView *view, TableFormat format, const QString &fileName)
{
    QAbstractItemModel *model = view->model();
    if (!model)
        return {};
    std::unique_ptr<QProgressDialog> progressWindow;
    // Returning true lets the export go on, false reports that "Vazgeç" was pressed. The window is
    // made on the first call with at least 2000 rows.
    const auto progress = [&](int done, int total) {
        if (total < ProgressFromRows)
            return true;
        if (!progressWindow) {
            progressWindow = std::make_unique<QProgressDialog>(QStringLiteral("Satırlar aktarılıyor…"),
                                                               QStringLiteral("Vazgeç"), 0, total, view->window());
            progressWindow->setWindowTitle(format == TableFormat::Xlsx ? QStringLiteral("Excel'e Aktar")
                                                                       : QStringLiteral("CSV Olarak Kaydet"));
            progressWindow->setWindowModality(Qt::WindowModal);
            progressWindow->setMinimumDuration(400);
        }
        // For a window-modal dialog setValue also processes events, which is how a press on
        // "Vazgeç" gets noticed during the loop.
        progressWindow->setValue(done);
        return !progressWindow->wasCanceled();
    };
    ShownTexts shown(view);
    shown.setSourceModel(model);
    const TableExportResult r =
        exportTable(shown, shownColumns(view), fileName, format, view->window()->windowTitle(), progress);
    // A stopped export was the user's own choice and gets no message.
    if (!r.written && !r.stopped)
        gridExportDialogs().tell(view->window(), r.error, true);
    return r;
}

void addGridExportCommands(QMenu *menu, QTableView *view)
{
    // A model that loads its rows on demand may have none yet, so canFetchMore also enables the
    // commands.
    const bool rows = view->model() && (view->model()->rowCount() > 0 || view->model()->canFetchMore({}));
    // The menu belongs to the caller and may outlive the table; this pointer becomes null when the
    // table is destroyed.
    QPointer<QTableView> table(view);
    QAction *xlsx = menu->addAction(QStringLiteral("Excel'e Aktar"));
    QAction *csv = menu->addAction(QStringLiteral("CSV Olarak Kaydet"));
    for (QAction *a : {xlsx, csv})
        a->setEnabled(rows);
    QObject::connect(xlsx, &QAction::triggered, view, [table] {
        if (table)
            runExport(table, TableFormat::Xlsx);
    });
    QObject::connect(csv, &QAction::triggered, view, [table] {
        if (table)
            runExport(table, TableFormat::Csv);
    });
}

void setGridExportFolder(const QString &folder) { rememberedFolder() = folder; }

void installGridExport(QApplication &app)
{
    // One hook serves the whole application, so later calls do nothing.
    static GridMenuHook *hook = nullptr;
    if (hook)
        return;
    hook = new GridMenuHook(&app);
    app.installEventFilter(hook);
}

}  // namespace shell
