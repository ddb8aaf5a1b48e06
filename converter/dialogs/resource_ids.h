#pragma once
// Identifiers shared by voxconv's dialogs and its resource file.

// Window icons: the default and the brand icons.
#define IDI_VOXCONV 128
#define IDI_BRAND_QZR 136
#define IDI_BRAND_VINTARA 137
#define IDI_BRAND_BRIMSEY 138
#define IDI_BRAND_KALDOR 139
