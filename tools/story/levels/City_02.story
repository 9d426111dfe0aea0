# The square at night: the fountain in the middle, a ring of street lamps, benches to sit on,
# the barber's pole glowing by the shop wall and the kiosk closing up. The chest hides in the
# dark between the kiosk and the wall.
level City_02
guid 62eec4b3-4f39-440c-a154-24ca26270099
list Main
number 8
unlock 18
zone City
daytime Night
name en The Square at Night
name es La plaza de noche

# The shop walls at the back with the barber's pole.
item wallA   City_BrickWall       at -2.0 3.3
item wallB   City_BrickWall       at 1.95 3.3 flip
item pole    City_BarberPole      at 4.3 2.9
item kiosk   City_Kiosk           at -5.2 2.0
item paperK  City_Newspaper       on kiosk -0.45
item cupK    City_CoffeeCup       on kiosk 0.05
item cakeK   City_Cupcake         on kiosk 0.5
item chest   City_TreasureChest   at -3.6 2.6 coins 60 tickets 2

# The fountain and the lamps around it.
item fountain City_Fountain       at 0 0.9
item lampA   City_StreetLamp      at -2.1 1.3
item cakeL   City_Cupcake         on lampA 0
item lampB   City_StreetLamp      at 2.1 1.3 flip
item cupL    City_CoffeeCup       on lampB 0
item lampC   City_StreetLamp      at -2.4 -1.1
item lampD   City_StreetLamp      at 2.4 -1.1 flip

# Benches and planters round the square.
item benchA  City_Bench           at -0.1 -1.6
item paperA  City_Newspaper       at 1.4 -1.9
item plantA  City_Planter         at -4.3 0.3
item plantB  City_Planter         at 4.5 0.2 flip
item benchB  City_Bench           at -4.4 -1.5 flip
item bin     City_TrashBin        at 4.6 -1.6
item hydrant City_Hydrant         at 3.4 2.4

# A café table left out for the night.
item table   City_CafeTable       at 0.2 2.35
item cakeT   City_Cupcake         on table -0.4
item cupT    City_CoffeeCup       on table 0.4

hidden City_Cupcake
hidden City_Hydrant
fairy plantA
fairy benchB
fairy bin

snap lamps coins 30 tickets 1
  text en A cupcake by lamplight
  text es Una magdalena a la luz de la farola
  item lamp City_StreetLamp at 0 0
  item cake City_Cupcake    on lamp 0
end

snap table coins 30 tickets 1
  text en Cake and coffee for one
  text es Pastel y café para uno
  item table City_CafeTable at 0 0
  item cake  City_Cupcake   on table -0.4
  item cup   City_CoffeeCup on table 0.4
end

snap kiosk coins 35 tickets 1
  text en The morning paper and a coffee at the kiosk
  text es El periódico y un café en el quiosco
  item kiosk City_Kiosk     at 0 0
  item paper City_Newspaper on kiosk -0.45
  item cup   City_CoffeeCup on kiosk 0.05
end
