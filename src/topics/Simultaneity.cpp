#include "shell/MainForm.h"

void MainForm::Simultaneity(num::Int16)
{
}
