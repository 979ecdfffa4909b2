#pragma once

#include "app/Application.h"
#include "app/MainForm.h"
#include "app/SpeedButton.h"

#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace TestSupport {

// Application set-up every widget test shares: the product's style and
// names, and a throwaway settings location instead of the user's own.
inline void setUpApplication()
{
    QStandardPaths::setTestModeEnabled(true);
    Application::setUp();
}

inline std::unique_ptr<TMainForm> showMainForm()
{
    auto form = std::make_unique<TMainForm>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    return form;
}

template<typename T>
T *child(const QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1StringView(name));
}

// Clicks the flag button until the window shows the language asked for.
inline void switchTo(TMainForm &form, Language language)
{
    if (form.uiLanguage() != language)
        QTest::mouseClick(child<TSpeedButton>(&form, "SpeedButton1"), Qt::LeftButton);
}

} // namespace TestSupport
