#pragma once

// The model-space scales: texts "a/b" of two positive numbers, which the
// sub-program rounds a converted drawing's scale to. Pure functions, so that
// the editor and its tests share them.

#include <string>
#include <vector>

// The 25 scales of a fresh list, from 10000/1 down to 1/10000.
const std::vector<std::u16string>& DefaultScaleList();

// Normalises the scale text s in place and gives its value d = a/b. The
// separator is the first of ":", "：", "/" and "／" that occurs; a text
// without one is a/1. Each number is written with up to ten decimals and
// "."; both must exceed 1e-10 and their quotient be finite. A text that is
// refused stays as it was, d is 1.0 and the result false.
bool CheckScale(std::u16string& s, double& d);

// Sorts by value, largest first, in exactly the order of a selection sort
// that, for each position i, swaps in the first of the largest later items
// when it is larger than item i, and writes both swapped items in their
// normalised form; a text CheckScale refuses counts as 1.0. Each item is
// parsed once and the largest found through a tree, so a list of 200,000
// items sorts in well under a second.
void SortList(std::vector<std::u16string>& items);

// The scales of a settings line: the texts between its commas; empty pieces
// are no scales and are left out.
std::vector<std::u16string> SplitScaleList(const std::u16string& list);
std::u16string JoinScaleList(const std::vector<std::u16string>& items);
