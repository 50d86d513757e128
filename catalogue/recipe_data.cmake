# The recipe files, and the command that checks them and compiles them into the
# catalogue's constant data with the target `recipe_compiler`: for the suite's
# build and for the fuzz targets' build. Sets CATALOGUE_DATA and
# INGREDIENT_DATA, the two sources it writes into the current build folder.
set(RECIPE_FILES
  ${CMAKE_CURRENT_LIST_DIR}/recipes/1-snacks.txt
  ${CMAKE_CURRENT_LIST_DIR}/recipes/2-fudge-and-candy.txt
  ${CMAKE_CURRENT_LIST_DIR}/recipes/3-muffins-and-biscuits.txt
  ${CMAKE_CURRENT_LIST_DIR}/recipes/4-cookies.txt
  ${CMAKE_CURRENT_LIST_DIR}/recipes/5-cakes-and-frosting.txt
  ${CMAKE_CURRENT_LIST_DIR}/recipes/6-pies.txt
)
set(CATALOGUE_DATA ${CMAKE_CURRENT_BINARY_DIR}/catalogue_data.cpp)
set(INGREDIENT_DATA ${CMAKE_CURRENT_BINARY_DIR}/ingredient_data.cpp)
add_custom_command(
  OUTPUT ${CATALOGUE_DATA} ${INGREDIENT_DATA}
  COMMAND recipe_compiler ${CATALOGUE_DATA} ${INGREDIENT_DATA} ${RECIPE_FILES}
  DEPENDS recipe_compiler ${RECIPE_FILES}
  COMMENT "Checking and compiling the recipe files"
  VERBATIM)
