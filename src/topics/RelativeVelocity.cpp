#include "shell/MainForm.h"

void MainForm::RelativeVelocity(num::Flag, num::Flag)
{
}
