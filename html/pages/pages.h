#pragma once
/// \file
/// The page families of the HTML report and where each page comes from. `bind_report_pages` hands
/// every family that is built to the report driver (html/framework/report_driver.h) and to the
/// per-file dispatcher; the engine calls it once before the run.
///
/// | page | written by |
/// |---|---|
/// | Details/File_n/f<n>_Main<Kind>.html | html/framework/framesets.cpp |
/// | Details/File_n/<Kind>/f<n>_<Kinds>_<Order>.html | html/pages/lists/<kind>_list(s).cpp |
/// | Details/File_n/Script/f<n>_S<k>.html, _D, _X | html/pages/details/script_details.cpp |
/// | Details/File_n/Field/f<n>_F<k>.html, _D, _X | html/pages/details/field_details.cpp |
/// | Details/File_n/Relation/f<n>_R<k>.html, _D, _X | html/pages/details/relation_details.cpp |
/// | Details/File_n/Layout/f<n>_L<k>.html, _D, _X | html/pages/details/layout_details.cpp |
/// | Details/QuorvaneExtras/<Category>.html | html/pages/categories/category_page.cpp |
/// | Details/QuorvaneExtras/SearchString_<t>.html | html/pages/search/search_page.cpp |
/// | Details/QuorvaneExtras/Structure.html | html/pages/project/structure_page.cpp |
/// | Details/QuorvaneExtras/Analysis.html | html/pages/project/analysis_page.cpp |
/// | Details/QuorvaneExtras/Dependency.html | html/pages/project/dependency_page.cpp |
/// | Details/QuorvaneExtras/Obsolete_Objs.html | html/pages/project/obsolete_page.cpp |
/// | Details/QuorvaneExtras/EW_List.html | html/pages/project/ew_list_page.cpp |
/// | Details/QuorvaneExtras/Search_List.html | html/pages/project/search_list_page.cpp |
/// | Details/QuorvaneExtras/HTMLencodings.html | html/pages/project/encodings_page.cpp |
/// | Details/html/Dashboard_Structure.html | html/pages/project/dashboard_pages.cpp |
/// | Details/html/dashboard_main.html | html/pages/project/dashboard_pages.cpp |
/// | Index2.html (footer) | html/pages/index2_page.cpp |

namespace qv {

void bind_report_pages();

} // namespace qv
