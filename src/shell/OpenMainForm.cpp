#include "shell/OpenMainForm.h"

#include "platform/DrawingSurface.h"
#include "platform/Form.h"
#include "platform/Frame.h"
#include "platform/Numbers.h"
#include "platform/Screen.h"

namespace {

// One unit per pixel, the origin at the bottom-left corner, y upwards.
void pixelScale(DrawingSurface& surface)
{
    const num::Int16 W = num::intDiv16(surface.Width(), 15);
    const num::Int16 H = num::intDiv16(surface.Height(), 15);
    surface.SetScale(0, H, W, 0);
    surface.SetBackColor(Color(255, 255, 200));
}

} // namespace

void OpenMainForm::opnForm(Form& Fm, Frame& Frme, DrawingSurface& pictre, DrawingSurface& p2)
{
    Fm.SetWidth(Screen::Width());
    Fm.SetHeight(Screen::Height());
    // Top counts from the inner area, yet the formula takes the outer height.
    Frme.SetTop((Fm.Height() - Frme.Height()) / 3);
    Frme.SetLeft((Fm.Width() - Frme.Width()) / 2);
    pixelScale(pictre);
    pixelScale(p2);
}
