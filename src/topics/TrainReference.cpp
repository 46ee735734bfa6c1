#include "shell/MainForm.h"

void MainForm::TrainReference()
{
}
