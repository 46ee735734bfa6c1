#include "shell/MainForm.h"

void MainForm::MovingLength()
{
}
