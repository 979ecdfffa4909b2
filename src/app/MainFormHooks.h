#pragma once

#include "app/MainForm.h"

// What benchmarks and tools run on the order form without a click: the same
// handlers the window's own controls run.
struct TMainForm::Hooks
{
    // The flag button's handler: the other language.
    static void switchLanguage(TMainForm &form) { form.SpeedButton1Click(); }
    // The total recomputed from the controls, as after every change.
    static void recalcTotal(TMainForm &form) { form.RecalcTotal(); }
};
