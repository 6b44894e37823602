// Pictures on record screens: the box that shows one, and the picture commands of its menu.
#pragma once

#include <QByteArray>
#include <QLabel>
#include <functional>

namespace session {
class Prompt;
}

namespace shell {

// The bytes stored for a chosen file: a file whose extension is exactly ".jpg" or ".JPG" is
// decoded and stored as a bitmap of the same size; any other file is stored as it is. Empty when
// the file cannot be read (or a ".jpg" is not a JPEG).
QByteArray pictureBytesFromFile(const QString &path);
// A bitmap of an image (the clipboard's).
QByteArray bitmapBytes(const QImage &image);

QString noClipboardPictureMessage();
QString noScannerMessage();

class PictureBox : public QLabel {
    Q_OBJECT
public:
    enum class FileKind {
        JpegOrBitmap,  // student card and family screen
        BitmapOnly,    // the other screens
    };

    PictureBox(session::Prompt &prompt, FileKind kind, QWidget *parent = nullptr);

    QByteArray picture() const { return m_bytes; }
    void setPicture(const QByteArray &bytes);

    // The commands of the menu and buttons.
    void addFromFile();
    void clearPicture();
    void copyToClipboard();
    void pasteFromClipboard();
    void chooseScanner();
    void scan();

signals:
    // The user changed the picture; the screen puts its row into edit mode and keeps the bytes.
    void pictureChanged(const QByteArray &bytes);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void change(const QByteArray &bytes);
    void redraw();
    session::Prompt &m_prompt;
    FileKind m_kind;
    QByteArray m_bytes;
};

}  // namespace shell
