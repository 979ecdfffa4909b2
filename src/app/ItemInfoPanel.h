#pragma once

#include <QString>

#include <array>

class Ui_MainForm;

// The picture and the two labels that tell what the pointer is over, and
// which pictures are up now, so that moving within one item decodes nothing.
class TItemInfoPanel
{
public:
    explicit TItemInfoPanel(Ui_MainForm &ui) : m_ui(ui) { }

    void setLabels(const QString &orderCode, const QString &priceText);
    // Shows picture number, or a blank preview when it cannot be read.
    void showPicture(int number);
    // A blank preview and "---", "0,-".
    void clear();

    // The number of the picture shown; 0 for none or a blank preview.
    int shownPicture() const { return m_shownPicture; }

    // Which model's picture the hover put up, and whether the grid's.
    bool modelPictureShown(int model) const { return m_modelPictureShown[model]; }
    void setModelPictureShown(int model);
    void forgetModelPictures() { m_modelPictureShown.fill(false); }
    bool gridPictureShown() const { return m_gridPictureShown; }
    void setGridPictureShown(bool shown) { m_gridPictureShown = shown; }

private:
    void blankPreview();

    Ui_MainForm &m_ui;
    int m_shownPicture = 0;
    bool m_previewBlank = false; // the preview shows the white blank
    std::array<bool, 3> m_modelPictureShown{};
    bool m_gridPictureShown = false;
};
