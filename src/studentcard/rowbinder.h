// Keeps edit controls and a row source in step: load() shows the row, each change the user
// makes is written to the source.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

namespace studentcard {

class RowSource;

class RowBinder : public QObject {
    Q_OBJECT
public:
    explicit RowBinder(RowSource &source, QObject *parent = nullptr);
    // QLineEdit, QComboBox, QTextEdit (rich text), QPlainTextEdit, QCheckBox ("True"/"False"),
    // NullableDateEdit, QTimeEdit, PictureBox, QLabel (shown only).
    void bind(const QString &column, QWidget *widget);
    void load();
    QWidget *widget(const QString &column) const { return m_widgets.value(column); }

signals:
    void edited(const QString &column);

private:
    void changed(const QString &column, const QVariant &value);
    RowSource &m_source;
    QHash<QString, QPointer<QWidget>> m_widgets;
    bool m_loading = false;
};

}  // namespace studentcard
