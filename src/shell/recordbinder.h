// Keeps edit controls and a screen's current row in step: load() shows the row, and every change
// the user makes goes to the row source (a record logic puts its row into edit mode).
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QTextEdit;
class QWidget;

namespace shell {

class RowSource;

class RecordBinder : public QObject {
    Q_OBJECT
public:
    explicit RecordBinder(RowSource &source, QObject *parent = nullptr);
    // QLineEdit, QComboBox, QTextEdit (notes, kept as Markdown), QPlainTextEdit, QCheckBox
    // ("True"/"False"), QSpinBox, NullableDateEdit, NumberEdit, QTimeEdit, PictureBox, QLabel (shown only).
    void bind(const QString &column, QWidget *widget);
    void load();
    QWidget *widget(const QString &column) const { return m_widgets.value(column); }

    // How a note editor's text is stored, and how a stored note is shown (older rows hold HTML).
    static QString noteText(const QTextEdit *editor);
    static void showNote(QTextEdit *editor, const QString &stored);

signals:
    // The user changed the control bound to `column`.
    void edited(const QString &column);

private:
    void changed(const QString &column, const QVariant &value);
    RowSource &m_source;
    QHash<QString, QPointer<QWidget>> m_widgets;
    bool m_loading = false;
};

}  // namespace shell
