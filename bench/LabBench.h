#pragma once
// The laboratory's rows of kestravo_bench (LabBench.cpp tells what each measures).

// Prints the rows; `pacedSeconds` of play for the CPU share.
void laboratoryRows(double pacedSeconds);
