#pragma once
// Allegato: the attachment register, the pictures of the attachments folder.
#include "attachments/attachmentregister.h"
#include "ui/shell/RegisterWindow.h"

#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QToolBar;
class QTreeWidget;

namespace brevano::ui {

class AttachmentEditor;

class AttachmentRegister : public RegisterWindow {
    Q_OBJECT
public:
    explicit AttachmentRegister(const WindowContext &context, QWidget *parent = nullptr);

    // Where a picture is chosen when the editor's drop area is clicked: the
    // path, "" when the user gave none. Tests answer it themselves.
    using PictureChooser = std::function<QString(QWidget *parent)>;
    void setPictureChooser(PictureChooser chooser) { m_chooser = std::move(chooser); }
    const PictureChooser &pictureChooser() const { return m_chooser; }

    // On every opening from the toolbar: the list filled from the folder.
    void apri();
    void aggiorna();
    void nuovo();
    void modifica();
    void elimina();
    void selectRow(int index);

    QString folder() const;
    const QList<attachments::AttachmentEntry> &rows() const { return m_rows; }
    QGroupBox *printFrame() const { return m_printFrame; }

protected:
    void actionTriggered(RegisterAction id) override;
    void quickSearch() override { aggiorna(); }

private:
    AttachmentEditor *openEditor();
    int selectedIndex() const;

    PictureChooser m_chooser;
    QList<attachments::AttachmentEntry> m_rows;
    QComboBox *m_field = nullptr;
    QCheckBox *m_immediate = nullptr;
    QGroupBox *m_printFrame = nullptr;
};

} // namespace brevano::ui
