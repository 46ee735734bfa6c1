#pragma once
// The activities' row of kestravo_bench: the class summary of a folder of
// 1,000 results files, beside its goal of 2 s.
void activityRows();
